; Counts on PORTB of a 16C558 (18-pin EPROM part).
        list    p=16c558
        #include <p16c558.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _XT_OSC
        __IDLOCS 0x0558

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISB
        bcf     STATUS, RP0
loop    incf    PORTB, f
        goto    loop
        org     0x07FE
        retlw   0xA5
        retlw   0x5A
        end
