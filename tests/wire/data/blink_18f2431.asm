; Blinks PORTB of an 18F2431 with a table in the second code block and a byte of data EEPROM.
        list    p=18f2431
        #include <p18f2431.inc>

        CONFIG  OSC = HS, PWRTEN = ON, WDTEN = OFF, LVP = OFF

        org     0x0000
        goto    start
        org     0x0040
start   clrf    TRISB
loop    incf    PORTB, f
        bra     loop
        org     0x1800
        dw      0x2431, 0x1234, 0xABCD, 0x5555
        org     0xF00000
        de      0x31, 0x24
        end
