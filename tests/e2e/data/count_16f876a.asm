; Counts on PORTB of a 16F876A (flash, programmed in rows of its write latches) with a table in
; the upper page, an odd-length block that ends inside a row, IDs and data EEPROM bytes.
        list    p=16f876a
        #include <p16f876a.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _LVP_OFF & _DEBUG_OFF
        __IDLOCS 0x1234

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISB
        bcf     STATUS, RP0
loop    incf    PORTB, f
        goto    loop
        org     0x0203
        retlw   0x01
        retlw   0x02
        retlw   0x03
        retlw   0x04
        retlw   0x05
        org     0x1FF9
        retlw   0x87
        retlw   0x7A
        org     0x2100
        de      0x87, 0x7A, 0x00, 0xFF, 0x5A
        end
