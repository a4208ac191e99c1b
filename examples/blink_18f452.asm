; Blinks an LED on RB0 of an 18F452 with a 4 MHz crystal; the blink length is kept in data EEPROM.
        list    p=18f452
        #include <p18f452.inc>
        errorlevel -302         ; SFRs are reached through the access bank

        CONFIG  OSC = XT, OSCS = OFF, PWRT = ON, BOR = ON, BORV = 42, WDT = OFF
        CONFIG  CCP2MUX = ON, STVR = ON, LVP = OFF, DEBUG = OFF
        CONFIG  CP0 = OFF, CP1 = OFF, CP2 = OFF, CP3 = OFF, CPB = OFF, CPD = OFF
        CONFIG  WRT0 = OFF, WRT1 = OFF, WRT2 = OFF, WRT3 = OFF, WRTB = OFF, WRTC = OFF, WRTD = OFF
        CONFIG  EBTR0 = OFF, EBTR1 = OFF, EBTR2 = OFF, EBTR3 = OFF, EBTRB = OFF

        __IDLOCS _IDLOC0, 0x1
        __IDLOCS _IDLOC1, 0x8
        __IDLOCS _IDLOC2, 0x4
        __IDLOCS _IDLOC3, 0x5

count1  equ     0x00
count2  equ     0x01
length  equ     0x02

        org     0x0000
        goto    start
        org     0x0008
        retfie
        org     0x0018
        retfie

start   clrf    TRISB, ACCESS
        clrf    LATB, ACCESS
        movlw   0               ; blink length from EEPROM address 0
        rcall   eeread
        movwf   length, ACCESS
loop    btg     LATB, 0, ACCESS
        rcall   delay
        bra     loop

; W = EEPROM address in, W = byte out.
eeread  movwf   EEADR, ACCESS
        bcf     EECON1, EEPGD, ACCESS
        bcf     EECON1, CFGS, ACCESS
        bsf     EECON1, RD, ACCESS
        movf    EEDATA, W, ACCESS
        return

delay   movf    length, W, ACCESS
        movwf   count1, ACCESS
outer   setf    count2, ACCESS
inner   decfsz  count2, F, ACCESS
        bra     inner
        decfsz  count1, F, ACCESS
        bra     outer
        return

        org     0xF00000
        de      0x0A, 0x14, 0x1E, 0x28

        end
