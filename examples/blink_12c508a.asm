; Blinks an LED on GP0 of a 12C508A with the internal 4 MHz oscillator.
; The factory calibration (MOVLW at 0x1FF, run before address 0) is moved into OSCCAL first.
        list    p=12c508a
        #include <p12c508a.inc>

        __CONFIG _MCLRE_ON & _CP_OFF & _WDT_OFF & _IntRC_OSC
        __IDLOCS 0x1508

count1  equ     0x07
count2  equ     0x08

        org     0x000
start   movwf   OSCCAL          ; W holds the calibration value on reset
        movlw   b'11011111'     ; GP2 as an I/O line, prescaler on the timer
        option
        movlw   b'11111110'     ; GP0 output
        tris    GPIO
        clrf    GPIO
loop    bsf     GPIO, 0
        call    delay
        bcf     GPIO, 0
        call    delay
        goto    loop

; About 200 ms at 1 µs per instruction.
delay   movlw   .200
        movwf   count1
outer   movlw   .250
        movwf   count2
inner   nop
        decfsz  count2, f
        goto    inner
        decfsz  count1, f
        goto    outer
        retlw   0

        end
