; A binary counter on PORTB of a 16F84A (4 MHz crystal); the counter's start value and the delay
; length are kept in data EEPROM.
        list    p=16f84a
        #include <p16f84a.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _XT_OSC
        __IDLOCS 0x84A1

value   equ     0x0C
count1  equ     0x0D
count2  equ     0x0E
length  equ     0x0F

        org     0x000
        goto    start
        org     0x004
        retfie

start   bsf     STATUS, RP0
        clrf    TRISB           ; PORTB all outputs
        bcf     STATUS, RP0
        clrw
        call    eeread          ; start value from EEPROM address 0
        movwf   value
        movlw   1
        call    eeread          ; delay length from EEPROM address 1
        movwf   length
loop    movf    value, w
        movwf   PORTB
        incf    value, f
        call    delay
        goto    loop

; W = EEPROM address in, W = byte out.
eeread  movwf   EEADR
        bsf     STATUS, RP0
        bsf     EECON1, RD
        bcf     STATUS, RP0
        movf    EEDATA, w
        return

delay   movf    length, w
        movwf   count1
outer   clrf    count2
inner   decfsz  count2, f
        goto    inner
        decfsz  count1, f
        goto    outer
        return

        org     0x2100
        de      0x00, 0x40, 0xAB, 0x55
        de      "16F84A"

        end
