#pragma once

#include <QString>

namespace FlowMeter {

// One combination of port, frame format and address that the device search tries.
struct SearchOption {
    QString portName;
    int baudRate = 115200;
    int dataBits = 8;
    int stopBits = 1;
    int parity = 0;
    int modbusAddress = 1;
    int numberOfRetries = 3;
    int timeout = 500;
    int interFrameDelay = 50;
    QString baudRateText;
    QString dataBitsText;
    QString stopBitsText;
    QString parityText;
    QString addressText;
};

} // namespace FlowMeter
