#!/usr/bin/python3
"""Prints, as one JSON object, frames that pymodbus 3.0 builds for a fixed set of requests and
replies (unit 17, MBAP transaction id 0x1234): {"name": {"rtu": hex, "tcp": hex}}.
The codec test builds or decodes the same messages and compares byte by byte."""
import json

from pymodbus.bit_read_message import (ReadCoilsRequest, ReadCoilsResponse,
                                       ReadDiscreteInputsRequest)
from pymodbus.bit_write_message import (WriteMultipleCoilsRequest,
                                        WriteMultipleCoilsResponse,
                                        WriteSingleCoilRequest,
                                        WriteSingleCoilResponse)
from pymodbus.framer.rtu_framer import ModbusRtuFramer
from pymodbus.framer.socket_framer import ModbusSocketFramer
from pymodbus.other_message import ReportSlaveIdRequest, ReportSlaveIdResponse
from pymodbus.pdu import ExceptionResponse
from pymodbus.register_read_message import (ReadHoldingRegistersRequest,
                                            ReadHoldingRegistersResponse,
                                            ReadInputRegistersRequest,
                                            ReadInputRegistersResponse)
from pymodbus.register_write_message import (WriteMultipleRegistersRequest,
                                             WriteMultipleRegistersResponse,
                                             WriteSingleRegisterRequest,
                                             WriteSingleRegisterResponse)

COIL_PATTERN = [1, 0, 1, 1, 0, 0, 1, 1, 1, 0]

MESSAGES = {
    "fc1": ReadCoilsRequest(19, 37),
    "fc2": ReadDiscreteInputsRequest(196, 22),
    "fc3": ReadHoldingRegistersRequest(107, 3),
    "fc4": ReadInputRegistersRequest(8, 1),
    "fc5": WriteSingleCoilRequest(172, True),
    "fc6": WriteSingleRegisterRequest(1, 3),
    "fc15": WriteMultipleCoilsRequest(19, COIL_PATTERN),
    "fc16": WriteMultipleRegistersRequest(1, [0x000A, 0x0102]),
    "fc17": ReportSlaveIdRequest(),
    "reply-fc1": ReadCoilsResponse([i % 3 == 0 for i in range(37)]),
    "reply-fc3": ReadHoldingRegistersResponse([0x022B, 0x0000, 0x0064]),
    "reply-fc4": ReadInputRegistersResponse([0x000A]),
    "reply-fc5": WriteSingleCoilResponse(172, True),
    "reply-fc6": WriteSingleRegisterResponse(1, 3),
    "reply-fc15": WriteMultipleCoilsResponse(19, 10),
    "reply-fc16": WriteMultipleRegistersResponse(1, 2),
    "reply-fc17": ReportSlaveIdResponse(b"BIV", True),
    "reply-exception": ExceptionResponse(3, 2),
}

frames = {}
for name, message in MESSAGES.items():
    message.unit_id = 17
    message.transaction_id = 0x1234
    tcp = ModbusSocketFramer(None).buildPacket(message).hex()
    rtu = ModbusRtuFramer(None).buildPacket(message).hex()
    frames[name] = {"rtu": rtu, "tcp": tcp}
print(json.dumps(frames))
