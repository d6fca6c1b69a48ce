#!/usr/bin/python3
"""A pymodbus client that checks bivsim as an independent peer over Modbus TCP.

Usage: pymodbus_client.py PORT COMMAND [ARGS]
  slave-id                 prints the Report Slave ID data after the byte count, as hex bytes
  files LAYOUT_XML         reads every file copy of the layout by FC20 (byte-counted records, at most
                           238 bytes a request) and prints "file NAME ID crc-stored crc-computed" per copy
  read ADDR COUNT          prints the holding registers, or "exception N"
  write ADDR VALUE...      writes holding registers with FC16, prints "ok" or "exception N"
The CRC here is a bitwise CRC-16/MODBUS over the file's registers laid out low byte first.
"""

import sys
import xml.etree.ElementTree as ET

from pymodbus.client import ModbusTcpClient
from pymodbus.file_message import FileRecord, ReadFileRecordRequest
from pymodbus.other_message import ReportSlaveIdRequest

UNIT = 1
CHUNK = 238


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def outcome(reply):
    if reply.isError():
        return "exception %d" % getattr(reply, "exception_code", -1)
    return None


def read_records(client, file_number, record, length):
    words = []
    while length > 0:
        part = min(CHUNK, length)
        request = ReadFileRecordRequest([FileRecord(file_number=file_number, record_number=record,
                                                    record_length=part)], unit=UNIT)
        reply = client.execute(request)
        if reply.isError() or len(reply.records) != 1:
            raise RuntimeError("FC20 file %d record %d failed: %s" % (file_number, record, reply))
        data = reply.records[0].record_data
        if len(data) != part:
            raise RuntimeError("FC20 gave %d bytes instead of %d" % (len(data), part))
        words += [data[i] << 8 | data[i + 1] for i in range(0, len(data), 2)]
        record += part
        length -= part
    return words


def files(client, layout):
    for element in ET.parse(layout).getroot().iter("file"):
        size = int(element.get("size"))
        for id_attr, start_attr in (("idFirst", "startAddressFirst"), ("idSecond", "startAddressSecond")):
            number = int(element.get(id_attr))
            words = read_records(client, number, 2 * int(element.get(start_attr)), size)
            data = b"".join(bytes((w & 0xFF, w >> 8)) for w in words[:-1])
            print("file %s %d %04x %04x" % (element.get("name").replace(" ", "_"), number, words[-1], crc16(data)))


def main():
    port, command, args = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    client = ModbusTcpClient("127.0.0.1", port=port, timeout=3)
    if not client.connect():
        sys.exit("cannot connect")
    if command == "slave-id":
        reply = client.execute(ReportSlaveIdRequest(unit=UNIT))
        print(outcome(reply) or " ".join("%02x" % b for b in reply.identifier))
    elif command == "files":
        files(client, args[0])
    elif command == "read":
        reply = client.read_holding_registers(int(args[0]), int(args[1]), slave=UNIT)
        print(outcome(reply) or " ".join(str(r) for r in reply.registers))
    elif command == "write":
        reply = client.write_registers(int(args[0]), [int(v, 0) for v in args[1:]], slave=UNIT)
        print(outcome(reply) or "ok")
    client.close()


if __name__ == "__main__":
    main()
