; Blinks an LED on GP1 of a 12F508 with the internal 4 MHz oscillator, GP3 as an input.
; The factory calibration (MOVLW at 0x1FF, run before address 0) is moved into OSCCAL first;
; the program never places a word at 0x1FF.
        list    p=12f508
        #include <p12f508.inc>

        __CONFIG _MCLRE_OFF & _CP_OFF & _WDT_OFF & _IntRC_OSC
        __IDLOCS 0x0508

count1  equ     0x07
count2  equ     0x08

        org     0x000
start   movwf   OSCCAL          ; W holds the calibration value on reset
        movlw   b'11011111'     ; GP2 as an I/O line
        option
        movlw   b'11111101'     ; GP1 output
        tris    GPIO
        clrf    GPIO
loop    bsf     GPIO, 1
        call    delay
        bcf     GPIO, 1
        call    delay
        goto    loop

; About 200 ms at 1 us per instruction.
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
