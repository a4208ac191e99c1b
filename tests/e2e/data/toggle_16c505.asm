; Toggles RC0 of a 16C505 running on its internal oscillator; the factory calibration word at
; 0x3FF is left to the part.
        list    p=16c505
        #include <p16c505.inc>

        __CONFIG _MCLRE_ON & _CP_OFF & _WDT_OFF & _IntRC_OSC_RB4EN
        __IDLOCS 0x0505

        org     0x000
start   movwf   OSCCAL
        movlw   b'11111110'
        tris    PORTC
loop    movlw   b'00000001'
        xorwf   PORTC, f
        goto    loop
        end
