; A 14000 that reads its slope converter and puts the result on PORTD. The calibration area
; (0xFC0..0xFFF) is left alone: its factory constants stay where the part keeps them.
        list    p=14000
        #include <p14000.inc>

        __CONFIG _CPC_OFF & _CPU_OFF & _CPP_OFF & _PWRTE_ON & _WDT_OFF & _FOSC_HS
        __IDLOCS 0x1400

count1  equ     0x20

        org     0x000
        goto    start
        org     0x004
        retfie

start   bsf     STATUS, RP0
        clrf    TRISD           ; PORTD outputs
        bcf     STATUS, RP0
        clrf    PORTD
loop    clrf    TMR0
        call    settle
        movf    TMR0, w
        movwf   PORTD
        goto    loop

settle  movlw   .100
        movwf   count1
sloop   nop
        decfsz  count1, f
        goto    sloop
        return

        end
