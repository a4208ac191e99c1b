; Binary counter on PORTB of a 16F57 with an XT crystal; the delay routine sits in the last
; page of program memory, reached through the page bits of STATUS.
        list    p=16f57
        #include <p16f57.inc>

        __CONFIG _CP_OFF & _WDT_OFF & _XT_OSC
        __IDLOCS 0x1657

count1  equ     0x08
count2  equ     0x09

        org     0x7FF
        goto    start           ; the reset vector of the 12-bit core is the last word

        org     0x000
start   movlw   0x00
        tris    PORTB           ; PORTB outputs
        clrf    PORTB
loop    incf    PORTB, f
        bsf     STATUS, PA0
        bsf     STATUS, PA1
        call    delay           ; page 3
        bcf     STATUS, PA0
        bcf     STATUS, PA1
        goto    loop

        org     0x600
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
