"""Lists a configuration archive as Python's zipfile sees it: names in code page 866, flags, method,
CRC, contents read with the password, and whether a wrong password is refused."""
import base64
import binascii
import json
import sys
import zipfile

path, password, wrong = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
entries = []
with zipfile.ZipFile(path, metadata_encoding="cp866") as archive:
    for info in archive.infolist():
        entry = {"name": info.filename, "flags": info.flag_bits, "method": info.compress_type, "crc": info.CRC}
        try:
            data = archive.read(info, pwd=password)
            entry["data"] = base64.b64encode(data).decode()
            entry["crcOk"] = binascii.crc32(data) == info.CRC
        except Exception as error:  # noqa: BLE001 - reported to the test
            entry["error"] = repr(error)
        try:
            archive.read(info, pwd=wrong)
            entry["wrongRefused"] = False
        except Exception:  # noqa: BLE001
            entry["wrongRefused"] = True
        entries.append(entry)
print(json.dumps(entries))
