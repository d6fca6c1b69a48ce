#!/usr/bin/python3
"""Writes the seed corpus of every fuzz target from the repository's own configuration set and from
inputs the tests use. Run from the repository root; needs `zip` for the encrypted archive."""
import os
import shutil
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ET

DATA = "data/TV19Vort_Config/configmodules/"
OUT = "fuzz/corpus/"


def put(target, name, content):
    os.makedirs(OUT + target, exist_ok=True)
    with open(os.path.join(OUT, target, name), "wb") as f:
        f.write(content if isinstance(content, bytes) else content.encode())


def trimmed(path, keep):
    """The file with at most `keep` children under every element: small, but every kind of element stays."""
    root = ET.parse(DATA + path).getroot()

    def trim(element):
        for child in list(element)[keep:]:
            element.remove(child)
        for child in element:
            trim(child)

    trim(root)
    return b'<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="utf-8")


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return struct.pack("<H", crc)


def rtu(slave, pdu):
    return bytes([slave]) + pdu + crc16(bytes([slave]) + pdu)


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    # Head: index into the target's function table, address (2 bytes), count, record length, slave; then the reply.
    put("modbusreply", "fc3", bytes([2, 0, 0, 2, 0, 1]) + bytes.fromhex("0304000100 02".replace(" ", "")))
    put("modbusreply", "fc3-rtu-noise", bytes([2, 0, 0, 2, 0, 1]) + b"\x00\x7f" + rtu(1, bytes.fromhex("030400010002")))
    put("modbusreply", "fc1", bytes([0, 0, 0, 10, 0, 1]) + bytes.fromhex("0102ff03"))
    put("modbusreply", "fc16", bytes([7, 0, 4, 2, 0, 1]) + bytes.fromhex("1000040002"))
    put("modbusreply", "fc17", bytes([8, 0, 0, 0, 0, 1]) + bytes.fromhex("11 10 00ff 31e60200 0201 1313 0700 0300 e807".replace(" ", "")))
    put("modbusreply", "fc20", bytes([9, 0, 4, 0, 4, 1]) + bytes.fromhex("1406050600010002"))
    put("modbusreply", "exception", bytes([2, 0, 0, 2, 0, 1]) + bytes.fromhex("8302"))
    put("modbusreply", "tcp", bytes([2, 0, 0, 1, 0, 1]) + bytes.fromhex("000100000005010302002a"))

    put("deviceidentity", "identity", bytes([16, 0, 0xFF, 0x31, 0xE6, 0x02, 0x00, 0x02, 0x01, 0x13, 0x13, 7, 0, 3, 0, 0xE8, 0x07]))
    put("deviceidentity", "other-type", bytes([16, 0, 0xFF, 0x31, 0xE6, 0x02, 0x00, 0x02, 0x01, 0x02, 0x33, 7, 0, 3, 0, 0xE8, 0x07]))

    for version in ("19.19", "51.2"):
        put("tagbase", "base_v%s.xml" % version, trimmed("tagbasemanager/base_v%s.xml" % version, 4))
        put("accesstable", "access_v%s.xml" % version, trimmed("accesslevel/access_v%s.xml" % version, 4))
    put("factoryfiles", "orderform", b"\x00" + trimmed("flowmeter/factorysettings/orderform_19.19.xml", 4))
    put("factoryfiles", "env-params", b"\x01" + trimmed("flowmeter/factorysettings/sensor_env_params_19.19.xml", 6))
    put("factoryfiles", "factorysettings", b"\x02" + trimmed("flowmeter/factorysettings/factorysettings_19.19.xml", 6))
    put("eepromlayout", "eeprom_configuration_19.19.xml", trimmed("flowmeter/eeprom/eeprom_configuration_19.19.xml", 6))

    profile = """<?xml version="1.0" encoding="UTF-8"?>
<base version="19.19">
 <hr>
  <tag id="tavo::ConfigurationParametersCommon::processFluid" value="0"><!--Process fluid , Ед. изм.:  , Описание: ...-->
  </tag>
  <tag id="tavo::SystemVariables::txt" value="A&amp;B&lt;C"/>
 </hr>
 <co>
  <tag id="tavo::Switches::currentOutputEnable" value="1"><!--Current output on : -->
  </tag>
 </co>
</base>
"""
    put("profile", "profile.xml", profile)
    put("profile", "windows-1251.xml",
        '<?xml version="1.0" encoding="windows-1251"?><base><hr><tag id="a" value="Вода"/></hr><co/></base>'.encode("cp1251"))
    put("profile", "raw-specials.xml", "<base><hr><tag id=\"a\" value=\"A&B<C>'D\"/></hr></base>")

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "profile.xml"), "w") as f:
            f.write(profile)
        plain = os.path.join(folder, "plain.zip")
        locked = os.path.join(folder, "locked.zip")
        subprocess.run(["zip", "-q", "-j", plain, os.path.join(folder, "profile.xml")], check=True)
        subprocess.run(["zip", "-q", "-j", "-P", "TQprofileOvask", locked, os.path.join(folder, "profile.xml")], check=True)
        put("profilearchive", "plain.zip", open(plain, "rb").read())
        put("profilearchive", "encrypted.zip", open(locked, "rb").read())

    put("xlsx", "templateCalibrationResult.xlsx", open(DATA + "flowmeter/calibration/templateCalibrationResult.xlsx", "rb").read())

    def requests(*pdus):
        return b"".join(bytes([len(p)]) + p for p in pdus)

    put("bivsimrequest", "reads", requests(bytes.fromhex("0300000010"), bytes.fromhex("040000000a"), bytes.fromhex("11"),
                                           bytes.fromhex("0100000010"), bytes.fromhex("0200000008")))
    put("bivsimrequest", "writes", requests(bytes.fromhex("0600100001"), bytes.fromhex("100010000204000a000b"),
                                            bytes.fromhex("0f0000000a020301"), bytes.fromhex("050000ff00")))
    put("bivsimrequest", "file-records", requests(bytes.fromhex("1407060001000000" + "0a"),
                                                  bytes.fromhex("150b060001000000040102030405")))
    put("bivsimcontrol", "commands", "help\nflow 12.5\nsignal 5 100\nprotect on\nget tavo::SystemVariables::serialNumber\n"
                                     "set tavo::SystemVariables::txt hello there\nread-hr 0 10\nunit 1\nfault none\n"
                                     "restart\ndump-eeprom\nquit\n")


if __name__ == "__main__":
    main()
