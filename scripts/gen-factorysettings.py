#!/usr/bin/python3
"""Generates the factory-settings configuration files of both firmware generations of the BIV.

For each version: orderform_<v>.xml (the sections of the order code), sensor_env_params_<v>.xml and
factorysettings_<v>.xml (parameters with their default values and editing limits). Names, defaults and
decimals come from the tag base of the same version, so run scripts/gen-tagbase.py first. bivsim starts
with the default values given here, which therefore equal the tag bases' defaults.
Run from the repository root: /usr/bin/python3 scripts/gen-factorysettings.py
"""

import math
import os
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "TV19Vort_Config", "configmodules")
OUT = os.path.join(CONFIG, "flowmeter", "factorysettings")
VERSIONS = ("19.19", "51.2")
IV = "tavo::IndividualVariables::"
CP = "tavo::ConfigurationParametersCommon::"
FS = "tavo::FilterSettings::"

# Sensor and environment parameters: tag, min, max.
ENV_PARAMS = [
    (IV + "specifiedTemperature", -200, 500),
    (IV + "specifiedPressure", 0, 25000),
    (IV + "specifiedDensity", 0.1, 2000),
    (IV + "specifiedDynamicViscosity", 0.001, 1000),
    (IV + "specifiedKinematicViscosity", 0.001, 10000),
    (IV + "amplitudeCut", 0, 1000),
    (CP + "sensType", 0, 3),
]

# Basic parameters of one nominal diameter: tag, min, max.
DN_PARAMS = [
    (CP + "pipeInsideDiam", 10, 400),
    (IV + "refKFactor", 0.001, 10000),
    (IV + "strouhalNumber", 0.1, 0.5),
    (IV + "vortexFreqHi", 0, 5000),
    (IV + "vortexFreqLo", 0, 1000),
    (IV + "amplitude_hysteresis_hi", 0, 100),
    (IV + "amplitude_hysteresis_lo", 0, 100),
    (IV + "bodyExpansionCoeff", 0, 0.0001),
    (IV + "pipeExpansionCoeff", 0, 0.0001),
    (FS + "BandpassFilter::topFrequencyBandFilter_1", 0, 5000),
    (FS + "BandpassFilter::bottomFrequencyBandFilter_1", 0, 5000),
    (FS + "BandpassFilter::transmittanceBandFilter_1", 0, 100),
    (FS + "lowpassFilter::cutoffFrequency", 0, 5000),
    (FS + "adaptiveThreshold::level", 0, 100),
]

TEMPERATURES = [  # id, low, high, note
    ("T1", -40, 150, "standard"),
    ("T2", -40, 250, "high temperature"),
    ("T3", -60, 320, "steam, thermal oil"),
    ("T4", -196, 80, "cryogenic"),
]
PRESSURES = [("P16", "1.6"), ("P25", "2.5"), ("P40", "4.0"), ("P63", "6.3"), ("P100", "10"), ("P160", "16"),
             ("P250", "25")]  # MPa; whole parts differ, as the page recognises a code by them
FLUIDS = [  # id, code, letter, description; the code values are those of processFluid
    ("Water", 0, "В", "Water"),
    ("Gas", 1, "Г", "Gas"),
    ("Steam", 2, "П", "Steam"),
    ("Oxygen", 3, "К", "Oxygen"),
    ("ProcessFluids", 4, "ТЖ", "Process fluids"),
]
FLANGES = [("Wafer", 0, "W", "Wafer (sandwich)"), ("Flanged", 1, "F", "Flanged"), ("Threaded", 2, "R", "Threaded")]
DIAMETERS = [15, 25, 32, 40, 50, 80, 100, 150, 200, 250, 300]
LIQUIDS, GASES = ("Water", "ProcessFluids"), ("Gas", "Oxygen", "Steam")
SPEED = {"L": 10.0, "G": 80.0}  # m/s, the upper flow-speed limits the page writes per fluid


def flanges_for(dn):
    ids = ["Flanged"]
    if 25 <= dn <= 200:
        ids.append("Wafer")
    if dn <= 50:
        ids.append("Threaded")
    return ids


def q_max(dn, speed):
    """Upper flow range in m3/h at that speed: a whole number (the page compares ranges as integers),
    rounded to two significant digits."""
    q = speed * math.pi * (dn / 1000.0) ** 2 / 4 * 3600
    digits = min(0, 1 - int(math.floor(math.log10(q))))
    return int(round(q, digits))


def attrs(**values):
    return " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in values.items())


def code(id, name, value="", lo="", hi="", description="", note="", options=()):
    extra = "".join(" option_%d=%s" % (i + 1, quoteattr(o)) for i, o in enumerate(options))
    return "    <ordercode %s%s/>" % (attrs(id=id, name=name, value=value, valueLo=lo, valueHi=hi,
                                            description=description, note=note), extra)


def order_form(version):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<orderform version="%s">' % version]

    def section(id, name, codes):
        lines.append('  <section %s>' % attrs(id=id, name=name))
        lines.extend(codes)
        lines.append('  </section>')

    section("serialNumber", "Serial number", [])
    section("productionDate", "Production date", [])
    section("Temperature", "Process temperature", [
        code(i, i, lo=lo, hi=hi, description="%+d...%+d °C" % (lo, hi), note=n) for i, lo, hi, n in TEMPERATURES])
    section("Pressure", "Nominal pressure", [
        code(i, i, lo="0", hi=p, description="up to %s MPa" % p, note="PN%d" % round(float(p) * 10))
        for i, p in PRESSURES])
    section("ProcessFluid", "Process fluid", [
        code(i, letter, value=v, description=d) for i, v, letter, d in FLUIDS])
    section("FlangeType", "Connection to the process", [
        code(i, n, value=v, description=d) for i, v, n, d in FLANGES])
    section("DN", "Nominal diameter", [
        code("DN%d" % dn, str(dn), value=dn, description="DN %d" % dn, note="mm", options=flanges_for(dn))
        for dn in DIAMETERS])
    ranges = []
    for dn in DIAMETERS:
        for kind, fluids in (("L", LIQUIDS), ("G", GASES)):
            q = q_max(dn, SPEED[kind])
            ranges.append(code("R%d%s" % (dn, kind), "%s%d" % (kind, dn), lo="0", hi=q,
                               description="0...%s m³/h" % q, note="liquid" if kind == "L" else "gas, steam",
                               options=("DN%d" % dn,) + fluids))
    section("Range", "Flow range", ranges)
    lines.append("</orderform>")
    return "\n".join(lines) + "\n"


def tag_base(version):
    tree = ET.parse(os.path.join(CONFIG, "tagbasemanager", "base_v%s.xml" % version))
    return {t.get("id"): t for t in tree.iter("tag")}


def parameters(root, version, params, base):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<%s version="%s">' % (root, version)]
    for id, lo, hi in params:
        tag = base[id]  # a KeyError here means the tag base lost a factory parameter
        lines.append("  <tag %s/>" % attrs(id=id, defaultValue=tag.get("default", "0"), min=lo, max=hi,
                                           decimals=tag.get("precision", "0")))
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for version in VERSIONS:
        base = tag_base(version)
        write("orderform_%s.xml" % version, order_form(version))
        write("sensor_env_params_%s.xml" % version, parameters("sens_env_params", version, ENV_PARAMS, base))
        write("factorysettings_%s.xml" % version, parameters("factorysettings", version, DN_PARAMS, base))


if __name__ == "__main__":
    main()
