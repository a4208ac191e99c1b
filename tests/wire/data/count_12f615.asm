; Counts on GPIO of a 12F615 (flash, one word per externally timed cycle, the factory
; calibration word at 2008h), its internal oscillator on and MCLR off: entered VPP first.
        list    p=12f615
        #include <p12f615.inc>

        __CONFIG _CP_OFF & _PWRTE_ON & _WDT_OFF & _INTRC_OSC_NOCLKOUT & _MCLRE_OFF & _BOR_OFF
        __IDLOCS 0x1615

        org     0x000
        goto    start
        org     0x004
        retfie
start   bsf     STATUS, RP0
        clrf    TRISIO
        bcf     STATUS, RP0
loop    incf    GPIO, f
        goto    loop
        org     0x0200
        retlw   0x15
        org     0x03FF
        retlw   0x61
        end
