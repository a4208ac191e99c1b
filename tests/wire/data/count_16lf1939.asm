; Counts on PORTB of a 16LF1939 (enhanced mid-range, entered by its low-voltage key) with bytes
; in data EEPROM. Rows of eight latches: a row with one word, one partly blank, the last word.
        list    p=16lf1939
        #include <p16lf1939.inc>

        __CONFIG _CONFIG1, _FOSC_INTOSC & _WDTE_OFF & _PWRTE_ON & _MCLRE_ON & _CP_OFF & _CPD_OFF
        __CONFIG _CONFIG2, _WRT_OFF & _PLLEN_OFF & _STVREN_ON & _LVP_ON
        __IDLOCS 0x1939

        org     0x000
        goto    start
        org     0x004
        retfie
start   banksel TRISB
        clrf    TRISB
        banksel PORTB
loop    incf    PORTB, f
        goto    loop
        org     0x0203
        dw      0x1FFF
        org     0x3FFF
        retlw   0x39
        org     0xF000
        de      0x19, 0x39, 0x00, 0xFF, 0x7E
        end
