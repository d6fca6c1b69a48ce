#!/usr/bin/python3
"""A pymodbus 3.0 server for the driver tests, over TCP or RTU.

Function codes 17, 20 and 21 are served by our own handlers: 17 returns the BIV's identity layout,
20 and 21 follow the BIV's convention that record numbers and record lengths count bytes.
Replies can be damaged on request to exercise the client's error handling.

Control, one command per line on stdin, one answer line on stdout:
  mode NAME [N]   damage the next N replies (default 1): silent, crc, garbage, slave, function,
                  truncate, extend, bytecount, late:MS, close
  count           "count N": requests received since the last reset
  log             "log FC:ADDRESS ..." of those requests, in order of arrival
  reset           forget counts, log and pending damage
  file N          "file HEX": the first 64 bytes of file N
"""
import argparse
import asyncio
import os
import struct
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.framer.rtu_framer import ModbusRtuFramer
from pymodbus.framer.socket_framer import ModbusSocketFramer
from pymodbus.pdu import ModbusExceptions, ModbusRequest, ModbusResponse
from pymodbus.server.async_io import (ModbusConnectedRequestHandler,
                                      ModbusSerialServer,
                                      ModbusSingleRequestHandler,
                                      ModbusTcpServer)
from pymodbus.utilities import computeCRC

FILE_SIZE = 4096
FILES = {}
# The identity the device search decodes: server id 0 (this flowmeter), run indicator,
# serial 190001, hardware 0x0102, software 19.19, production date 15.03.2024, all little-endian.
IDENTITY = (bytes([0x00, 0xFF]) + struct.pack("<IHH", 190001, 0x0102, (19 << 8) | 19)
            + struct.pack("<HHH", 15, 3, 2024))


def file_data(number):
    if number not in FILES:
        FILES[number] = bytearray((number * 16 + i) & 0xFF for i in range(FILE_SIZE))
    return FILES[number]


class Control:
    def __init__(self):
        self.reset()

    def reset(self):
        self.seen = []
        self.damage = []

    def next_damage(self):
        return self.damage.pop(0) if self.damage else None


CONTROL = Control()


class SlaveIdRequest(ModbusRequest):
    function_code = 0x11
    _rtu_frame_size = 4

    def encode(self):
        return b""

    def decode(self, data):
        pass

    def execute(self, context):
        return SlaveIdResponse(IDENTITY)


class SlaveIdResponse(ModbusResponse):
    function_code = 0x11

    def __init__(self, data=b"", **kwargs):
        super().__init__(**kwargs)
        self.data = data

    def encode(self):
        return bytes([len(self.data)]) + self.data


class FileReadRequest(ModbusRequest):
    """One sub-request; record number and length are byte offsets and byte counts."""
    function_code = 0x14
    _rtu_byte_count_pos = 2

    def decode(self, data):
        self.byte_count = data[0]
        self.ref, self.file, self.record, self.length = struct.unpack(">BHHH", data[1:8])

    def execute(self, context):
        if self.byte_count != 7 or self.ref != 6 or self.record + self.length > FILE_SIZE:
            return self.doException(ModbusExceptions.IllegalAddress)
        data = bytes(file_data(self.file)[self.record:self.record + self.length])
        return FileReadResponse(data)


class FileReadResponse(ModbusResponse):
    function_code = 0x14

    def __init__(self, data=b"", **kwargs):
        super().__init__(**kwargs)
        self.data = data

    def encode(self):
        return bytes([len(self.data) + 2, len(self.data) + 1, 6]) + self.data


class FileWriteRequest(ModbusRequest):
    function_code = 0x15
    _rtu_byte_count_pos = 2

    def decode(self, data):
        self.raw = bytes(data)
        self.byte_count = data[0]
        self.ref, self.file, self.record, self.length = struct.unpack(">BHHH", data[1:8])
        self.data = bytes(data[8:])

    def execute(self, context):
        if (self.byte_count != 7 + self.length or len(self.data) != self.length or self.ref != 6
                or self.record + self.length > FILE_SIZE):
            return self.doException(ModbusExceptions.IllegalAddress)
        file_data(self.file)[self.record:self.record + self.length] = self.data
        return FileWriteResponse(self.raw)


class FileWriteResponse(ModbusResponse):
    function_code = 0x15

    def __init__(self, raw=b"", **kwargs):
        super().__init__(**kwargs)
        self.raw = raw

    def encode(self):
        return self.raw


def damaged(frame, damage, rtu):
    """The reply frame as the damage asks, with a valid CRC or length unless the damage is that."""
    if rtu:
        unit, pdu = frame[0], bytearray(frame[1:-2])
    else:
        header, unit, pdu = frame[:6], frame[6], bytearray(frame[7:])
    if damage == "crc" and rtu:
        return frame[:-1] + bytes([frame[-1] ^ 0xFF])
    if damage == "truncate":
        return frame[:-3]
    if damage == "garbage":
        return b"\x55\xaa" + bytes([unit, pdu[0]]) + b"\x7e" + frame
    if damage == "slave":
        unit = (unit + 1) & 0xFF
    elif damage == "function":
        pdu[0] = 4 if pdu[0] == 3 else 3
    elif damage == "extend":
        pdu += b"\x00\x00"
    elif damage == "bytecount":
        pdu[1] = (pdu[1] + 2) & 0xFF
        pdu += b"\x00\x00"
    if rtu:
        body = bytes([unit]) + bytes(pdu)
        return body + struct.pack(">H", computeCRC(body))
    return header[:4] + struct.pack(">H", len(pdu) + 1) + bytes([unit]) + bytes(pdu)


class DamagingMixin:
    rtu = False

    def execute(self, request, *addr):
        CONTROL.seen.append(f"{request.function_code}:{getattr(request, 'address', 0)}")
        self.damage = CONTROL.next_damage()
        if self.damage == "silent":
            return
        super().execute(request, *addr)

    def _send_(self, data, *args):
        damage, self.damage = getattr(self, "damage", None), None
        if damage is None:
            return super()._send_(data, *args)
        if damage == "close":
            self.transport.close()
            return None
        if damage.startswith("late:"):
            delay = int(damage[5:]) / 1000.0
            asyncio.get_event_loop().call_later(delay, super()._send_, data, *args)
            return None
        return super()._send_(damaged(data, damage, self.rtu), *args)


class TcpHandler(DamagingMixin, ModbusConnectedRequestHandler):
    pass


class RtuHandler(DamagingMixin, ModbusSingleRequestHandler):
    rtu = True


def answer(line):
    words = line.split()
    if not words:
        return None
    if words[0] == "mode":
        CONTROL.damage.extend([words[1]] * (int(words[2]) if len(words) > 2 else 1))
        return "ok"
    if words[0] == "count":
        return f"count {len(CONTROL.seen)}"
    if words[0] == "log":
        return "log " + " ".join(CONTROL.seen)
    if words[0] == "reset":
        CONTROL.reset()
        return "ok"
    if words[0] == "file":
        return "file " + bytes(file_data(int(words[1]))[:64]).hex()
    return "error unknown command"


def on_stdin():
    line = sys.stdin.readline()
    if not line:
        # The test closed our stdin: it is done with us.
        os._exit(0)
    reply = answer(line)
    if reply is not None:
        print(reply, flush=True)


def make_context(units):
    slaves = {}
    for unit in units:
        block = ModbusSlaveContext(
            di=ModbusSequentialDataBlock(0, [i % 2 == 0 for i in range(1000)]),
            co=ModbusSequentialDataBlock(0, [i % 3 == 0 for i in range(1000)]),
            hr=ModbusSequentialDataBlock(0, list(range(1000))),
            ir=ModbusSequentialDataBlock(0, [1000 + i for i in range(1000)]),
            zero_mode=True)
        slaves[unit] = block
    return ModbusServerContext(slaves=slaves, single=False)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp", action="store_true")
    parser.add_argument("--rtu")
    parser.add_argument("--baud", type=int, default=115200)
    parser.add_argument("--unit", type=int, action="append")
    args = parser.parse_args()
    context = make_context(args.unit or [1])
    if args.tcp:
        server = ModbusTcpServer(context, framer=ModbusSocketFramer, address=("127.0.0.1", 0),
                                 handler=TcpHandler, allow_reuse_address=True)
    else:
        server = ModbusSerialServer(context, framer=ModbusRtuFramer, port=args.rtu,
                                    baudrate=args.baud, handler=RtuHandler)
    for request in (SlaveIdRequest, FileReadRequest, FileWriteRequest):
        server.decoder.register(request)
    asyncio.get_event_loop().add_reader(sys.stdin.fileno(), on_stdin)
    if args.tcp:
        task = asyncio.create_task(server.serve_forever())
        await server.serving
        print(f"READY {server.server.sockets[0].getsockname()[1]}", flush=True)
        await task
    else:
        await server.start()
        print("READY 0", flush=True)
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except (KeyboardInterrupt, RuntimeError):
        pass
