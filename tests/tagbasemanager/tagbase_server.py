#!/usr/bin/python3
"""A Modbus TCP device built from a tag base file, as an independent peer for the tag base poller.

Usage: tagbase_server.py BASE_XML

Every readable tag of the base is mapped; nothing else is, so a request that reads across a gap or a
write-only register fails like on the real BIV. Tags take their "default" value; arrays without one hold
element i = (7 * i) % 256 for 8-bit types and (7 * i) % 32768 otherwise. The values are encoded here with
Python's struct, not with the program's codec. Prints "READY <port>" when listening on a free loopback
port. Commands on stdin:
"count" prints "COUNT <ir> <hr> <di> <co>" (read requests served per register type), "quit" ends.
"""

import asyncio
import struct
import sys
import xml.etree.ElementTree as ET

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext, ModbusSparseDataBlock
from pymodbus.server.async_io import ModbusTcpServer

FORMATS = {1: "B", 2: "b", 3: "H", 4: "h", 5: "I", 6: "i", 7: "Q", 8: "q", 9: "f", 10: "d"}
WIDTH = {1: 1, 2: 1, 3: 2, 4: 2, 5: 4, 6: 4, 7: 8, 8: 8, 9: 4, 10: 8}
BIG_ENDIAN = {1: "0", 2: "10", 4: "3210", 8: "76543210"}
COUNTS = {"IR": 0, "HR": 0, "DI": 0, "CO": 0}


class CountingBlock(ModbusSparseDataBlock):
    def __init__(self, kind, values):
        super().__init__(values)
        self.kind = kind

    def getValues(self, address, count=1):
        COUNTS[self.kind] += 1
        return super().getValues(address, count)


def number(text, data_type):
    return float(text) if data_type in (9, 10) else int(text, 10)


def element_bytes(value, data_type, order):
    host = struct.pack("<" + FORMATS[data_type], value)
    return bytes(host[int(position)] for position in order)


def wire_bytes(tag):
    data_type = int(tag.get("type"))
    size = int(tag.get("size"))
    width = WIDTH[data_type]
    order = tag.get("byteOrder", BIG_ENDIAN[width])
    default = tag.get("default")
    if size <= max(1, width // 2):
        return element_bytes(number(default, data_type), data_type, order)
    if default is None:
        modulus = 256 if width == 1 else 32768
        values = [(7 * i) % modulus for i in range(size * 2 // width)]
    elif data_type == 1:
        values = list(default.encode("latin-1"))
    else:
        values = [number(item, data_type) for item in default.split()]
    data = b"".join(element_bytes(v, data_type, order) for v in values)
    return data + bytes(size * 2 - len(data))


def registers(tag):
    data = wire_bytes(tag)
    if len(data) % 2:
        data += b"\0"
    return [data[i] << 8 | data[i + 1] for i in range(0, len(data), 2)]


def build(path):
    maps = {"IR": {}, "HR": {}, "DI": {}, "CO": {}}
    for tag in ET.parse(path).getroot().iter("tag"):
        kind = tag.get("register")
        address = int(tag.get("address"))
        if tag.get("access") == "W":
            continue
        if tag.get("mask") is not None:
            maps[kind].setdefault(address, 0)
        elif kind in ("DI", "CO"):
            value = int(tag.get("default", "0"))
            for bit in range(int(tag.get("size", "1"))):
                maps[kind][address + bit] = bool(value >> bit & 1)
        else:
            for offset, word in enumerate(registers(tag)):
                maps[kind][address + offset] = word
    return ModbusSlaveContext(di=CountingBlock("DI", maps["DI"] or {0: False}),
                              co=CountingBlock("CO", maps["CO"] or {0: False}),
                              hr=CountingBlock("HR", maps["HR"] or {0: 0}),
                              ir=CountingBlock("IR", maps["IR"] or {0: 0}), zero_mode=True)


async def commands():
    loop = asyncio.get_running_loop()
    while True:
        line = await loop.run_in_executor(None, sys.stdin.readline)
        if line == "" or line.strip() == "quit":
            return
        if line.strip() == "count":
            print("COUNT %d %d %d %d" % (COUNTS["IR"], COUNTS["HR"], COUNTS["DI"], COUNTS["CO"]), flush=True)


async def main():
    context = ModbusServerContext(slaves=build(sys.argv[1]), single=True)
    server = ModbusTcpServer(context, address=("127.0.0.1", 0))
    task = asyncio.create_task(server.serve_forever())
    await server.serving
    print("READY %d" % server.server.sockets[0].getsockname()[1], flush=True)
    await commands()
    task.cancel()


if __name__ == "__main__":
    asyncio.run(main())
