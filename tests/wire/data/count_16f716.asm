; Counts on PORTB of a 16F716 (flash, four words per externally timed cycle ended by 001110).
; The lone word at 0x101 makes a row with three blank words.
        list    p=16f716
        #include <p16f716.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _BOREN_OFF
        __IDLOCS 0x1716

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
        retlw   0x16
        org     0x07FE
        retlw   0x01
        retlw   0x02
        end
