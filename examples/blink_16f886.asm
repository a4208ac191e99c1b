; Blinks an LED on RB0 of a 16F886 with the internal 8 MHz oscillator and MCLR off, so that
; only an entry with VPP before VDD reaches programming mode. Both configuration words are
; set; the factory calibration word at 2009h is never placed.
        list    p=16f886
        #include <p16f886.inc>

        __CONFIG _CONFIG1, _DEBUG_OFF & _LVP_OFF & _FCMEN_OFF & _IESO_OFF & _BOR_OFF & _CPD_OFF & _CP_OFF & _MCLRE_OFF & _PWRTE_ON & _WDT_OFF & _INTRC_OSC_NOCLKOUT
        __CONFIG _CONFIG2, _WRT_OFF & _BOR21V
        __IDLOCS 0x0886

count1  equ     0x20
count2  equ     0x21

        org     0x000
        goto    start
        org     0x004
        retfie

start   banksel OSCCON
        movlw   b'01110001'     ; 8 MHz internal
        movwf   OSCCON
        banksel ANSELH
        clrf    ANSEL
        clrf    ANSELH          ; digital I/O
        banksel TRISB
        bcf     TRISB, 0        ; RB0 output
        banksel PORTB
loop    movlw   b'00000001'
        xorwf   PORTB, f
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
        de      0x88, 0x86

        end
