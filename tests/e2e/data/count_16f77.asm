; Counts on PORTB of a 16F77 (flash, two words per programming cycle, no data EEPROM). The
; lone word at 0x101 makes a pair with one blank word, which is still programmed as a pair.
        list    p=16f77
        #include <p16f77.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _BODEN_OFF
        __IDLOCS 0x1677

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISB
        bcf     STATUS, RP0
loop    incf    PORTB, f
        goto    loop
        org     0x0101
        retlw   0x77
        org     0x1FFE
        retlw   0x01
        retlw   0x02
        end
