; Counts on PORTB of a 16F1827 (enhanced mid-range, entered by its low-voltage key) with bytes
; in data EEPROM. Rows of eight latches: a row with one word, one partly blank, the last word.
        list    p=16f1827
        #include <p16f1827.inc>

        __CONFIG _CONFIG1, _FOSC_INTOSC & _WDTE_OFF & _PWRTE_ON & _MCLRE_ON & _CP_OFF & _CPD_OFF
        __CONFIG _CONFIG2, _WRT_OFF & _PLLEN_OFF & _STVREN_ON & _LVP_ON
        __IDLOCS 0x1827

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
        org     0x0FFF
        retlw   0x27
        org     0xF000
        de      0x18, 0x27, 0x00, 0xFF, 0x7E
        end
