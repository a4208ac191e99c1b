; Counts on PORTB of a 16F88 (flash, four words per cycle) with bytes in data EEPROM. A block
; of three blank words and one 0x1FFF-like word must still be written.
        list    p=16f88
        #include <p16f88.inc>

        __CONFIG _CONFIG1, _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _LVP_OFF & _MCLR_ON
        __IDLOCS 0x1688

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
        dw      0x1FFF
        org     0x0FFF
        retlw   0x88
        org     0x2100
        de      0x88, 0x16, 0x00, 0xFF, 0x7E
        end
