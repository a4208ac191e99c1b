; A 16F877 at 4 MHz that sends "Vexor" on its serial port at 9600 baud, then echoes every byte it
; receives; the greeting is kept in data EEPROM.
        list    p=16f877
        #include <p16f877.inc>

        __CONFIG _CP_OFF & _DEBUG_OFF & _WRT_ENABLE_ON & _CPD_OFF & _LVP_OFF & _BODEN_ON & _PWRTE_ON & _WDT_OFF & _XT_OSC
        __IDLOCS 0x0877

index   equ     0x20

        org     0x000
        clrf    PCLATH
        goto    start
        org     0x004
        retfie

start   bsf     STATUS, RP0
        movlw   .25
        movwf   SPBRG           ; 9600 baud at 4 MHz with BRGH
        movlw   b'00100100'
        movwf   TXSTA           ; transmit on, high speed
        bcf     STATUS, RP0
        movlw   b'10010000'
        movwf   RCSTA           ; serial port on, continuous receive
        clrf    index
greet   movf    index, w
        call    eeread
        iorlw   0
        btfsc   STATUS, Z
        goto    echo
        call    send
        incf    index, f
        goto    greet
echo    btfss   PIR1, RCIF
        goto    echo
        movf    RCREG, w
        call    send
        goto    echo

send    btfss   PIR1, TXIF
        goto    send
        movwf   TXREG
        return

; W = EEPROM address in, W = byte out.
eeread  bsf     STATUS, RP1
        movwf   EEADR
        bsf     STATUS, RP0
        bcf     EECON1, EEPGD
        bsf     EECON1, RD
        bcf     STATUS, RP0
        movf    EEDATA, w
        bcf     STATUS, RP1
        return

        org     0x2100
        de      "Vexor", 0

        end
