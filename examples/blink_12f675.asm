; Blinks an LED on GP2 of a 12F675 with the internal 4 MHz oscillator. The factory calibration
; value is read from its RETLW at 0x3FF, which this program never places anything at.
        list    p=12f675
        #include <p12f675.inc>

        __CONFIG _CP_OFF & _CPD_OFF & _BODEN_ON & _MCLRE_OFF & _PWRTE_ON & _WDT_OFF & _INTRC_OSC_NOCLKOUT
        __IDLOCS 0x0675

count1  equ     0x20
count2  equ     0x21

        org     0x000
        goto    start
        org     0x004
        retfie

start   bsf     STATUS, RP0
        call    0x3FF           ; RETLW with the calibration value
        movwf   OSCCAL
        clrf    ANSEL           ; digital I/O
        movlw   b'11111011'
        movwf   TRISIO          ; GP2 output
        bcf     STATUS, RP0
        movlw   0x07
        movwf   CMCON           ; comparator off
loop    movlw   b'00000100'
        xorwf   GPIO, f
        call    delay
        goto    loop

delay   movlw   .200
        movwf   count1
outer   movlw   .250
        movwf   count2
inner   decfsz  count2, f
        goto    inner
        decfsz  count1, f
        goto    outer
        return

        org     0x2100
        de      0x12, 0x34, 0x56, 0x78

        end
