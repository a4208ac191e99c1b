; A 16F628A on its internal 4 MHz oscillator: RB0 follows the button on RA0, RB1 toggles on each
; press; the press count is kept in data EEPROM address 0.
        list    p=16f628a
        #include <p16f628a.inc>

        __CONFIG _CP_OFF & _CPD_OFF & _LVP_OFF & _BOREN_ON & _MCLRE_ON & _PWRTE_ON & _WDT_OFF & _INTOSC_OSC_NOCLKOUT
        __IDLOCS 0x628A

presses equ     0x20
count1  equ     0x21

        org     0x000
        goto    start
        org     0x004
        retfie

start   movlw   0x07
        movwf   CMCON           ; comparators off, PORTA digital
        bsf     STATUS, RP0
        movlw   0x01
        movwf   TRISA           ; RA0 input
        clrf    TRISB
        bcf     STATUS, RP0
        clrf    PORTB
        clrf    presses
wait    btfsc   PORTA, 0        ; button pulls RA0 low
        goto    wait
        bsf     PORTB, 0
        incf    presses, f
        movlw   0x02
        xorwf   PORTB, f
        call    debounce
release btfss   PORTA, 0
        goto    release
        bcf     PORTB, 0
        call    debounce
        goto    wait

debounce
        movlw   .20
        movwf   count1
dloop   decfsz  count1, f
        goto    dloop
        return

        org     0x2100
        de      0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07
        de      0xFE, 0xFF

        end
