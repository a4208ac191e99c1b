; Counts on PORTB of a 16F819 (flash, four words per cycle) with bytes in data EEPROM.
        list    p=16f819
        #include <p16f819.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _HS_OSC & _LVP_OFF & _MCLR_ON
        __IDLOCS 0x0819

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISB
        bcf     STATUS, RP0
loop    incf    PORTB, f
        goto    loop
        org     0x07FC
        retlw   0x19
        org     0x2100
        de      0x19, 0x08, 0x16
        end
