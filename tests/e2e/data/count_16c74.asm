; Counts on PORTD of a 16C74 (40 pins: programmed through VPP2).
        list    p=16c74
        #include <p16c74.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC
        __IDLOCS 0x1674

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISD
        bcf     STATUS, RP0
        clrf    PORTD
loop    incf    PORTD, f
        goto    loop
        org     0x0FF0
table   retlw   0x12
        retlw   0x34
        end
