; Counts on PORTB of a 16F737 (flash, two words per cycle, two configuration words).
        list    p=16f737
        #include <p16f737.inc>

        __CONFIG _CONFIG1, _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _BOREN_OFF & _MCLR_ON
        __CONFIG _CONFIG2, _FCMEN_OFF & _IESO_OFF
        __IDLOCS 0x1737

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
        retlw   0x37
        org     0x0FFE
        retlw   0x01
        retlw   0x02
        end
