; Counts on PORTB of a 16F72 (flash, two words per cycle, no data EEPROM).
        list    p=16f72
        #include <p16f72.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _BOREN_OFF
        __IDLOCS 0x1672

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
        retlw   0x72
        org     0x07FE
        retlw   0x01
        retlw   0x02
        end
