#!/usr/bin/python3
"""Generates the tag bases and access tables of both firmware generations of the BIV.

One register map is described here; tags marked for the new generation only (firmware 51 and
above, the generation with the low-frequency and high-frequency hardware variants) are left out
of the old one. Run from the repository root: scripts/gen-tagbase.py
"""

import os
import sys
from xml.sax.saxutils import quoteattr

OLD, NEW = "19.19", "51.2"
VERSIONS = {OLD: (19, 19), NEW: (51, 2)}
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "TV19Vort_Config", "configmodules")

U8, S8, U16, S16, U32, S32, U64, S64, F32, F64 = range(1, 11)
WIDTH = {U8: 1, S8: 1, U16: 2, S16: 2, U32: 4, S32: 4, U64: 8, S64: 8, F32: 4, F64: 8}
LEVELS = ("user", "service", "factory")
LEVEL_TITLES = {"user": "User", "service": "Service engineer", "factory": "Factory"}
PALETTE = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
           "#bcbd22", "#17becf", "#191970", "#006400", "#8b0000", "#ff1493", "#2f4f4f"]


class Tag:
    def __init__(self, id, name, unit, reg, address, type, size=None, access="R", kind="value",
                 profile=False, level="user", chart=None, chart_visible=False, damping=False, precision=None,
                 mask=None, default=None, description=None, only_new=False, extra=None):
        self.id, self.name, self.unit, self.reg, self.address, self.type = id, name, unit, reg, address, type
        self.size = size if size is not None else (1 if reg in ("DI", "CO") else max(1, WIDTH[type] // 2))
        self.access, self.kind, self.profile, self.level = access, kind, profile, level
        self.chart, self.chart_visible, self.damping = chart, chart_visible, damping
        self.precision = precision if precision is not None else (3 if type in (F32, F64) else None)
        self.mask, self.default, self.only_new = mask, default, only_new
        self.description = description or name
        self.extra = extra or {}
        self.group = None
        self.color = None


class Group:
    def __init__(self, id, title, parent=None):
        self.id, self.title, self.parent = id, title, parent
        self.items = []


GROUPS = []


def group(id, title, parent=None):
    g = Group(id, title, parent)
    (parent.items if parent else GROUPS).append(g)
    return g


class Block:
    """Consecutive addresses of one register type inside one parameter group."""

    def __init__(self, grp, reg, address):
        self.grp, self.reg, self.address = grp, reg, address

    def at(self, address):
        self.address = address
        return self

    def add(self, id, name, unit, type, **kw):
        t = Tag(id, name, unit, self.reg, self.address, type, **kw)
        t.group = self.grp
        self.grp.items.append(t)
        self.address += t.size
        return t

    def bits(self, word, flags, level="user", only_new_flags=()):
        """Flags sharing the register of `word`, each selected by its mask."""
        for bit, (name, title) in enumerate(flags):
            t = Tag("%s::%s" % (word.id, name), title, "", word.reg, word.address, word.type,
                    access=word.access, kind=word.kind, level=level, mask=1 << bit,
                    description="%s (bit %d of %s)" % (title, bit, word.name),
                    only_new=word.only_new or name in only_new_flags)
            t.group = self.grp
            self.grp.items.append(t)


def P(name):
    return "tavo::" + name


def user_param(**kw):
    kw.setdefault("access", "RW")
    kw.setdefault("kind", "parameter")
    kw.setdefault("profile", True)
    return kw


def build():
    # System variables: identity of the BIV and its communication and display settings.
    g = group("SystemVariables", "System variables")
    b = Block(g, "HR", 0)
    b.add(P("SystemVariables::serialNumber"), "Serial number", "", U32, access="RW", kind="parameter",
          precision=0, default="190001", description="Serial number of the BIV")
    b.add(P("SystemVariables::productionDate"), "Production date", "", U16, size=3, access="RW", kind="parameter",
          default="5 3 2021", description="Production date of the BIV: day, month, year")
    b.add(P("SystemVariables::firmwareVer"), "Firmware version", "", U16,
          description="Software version: high byte major, low byte minor")
    b.add(P("SystemVariables::hardwareVer"), "Hardware version", "", U16,
          description="Hardware version; from firmware 51 on, the low byte is the range variant (0 LF, 1 HF)")
    b.add(P("SystemVariables::bootloaderVer"), "Bootloader version", "", U16, level="service", default="258")
    b.add(P("SystemVariables::deviceModel"), "Model code", "", U16, default="1",
          description="Model code of the device: 1 KORVAT-RV")
    b.add(P("SystemVariables::txt"), "Measuring point tag", "", U8, size=16,
          **user_param(default="FT-101", description="Free text of 32 characters naming the measuring point"))
    b.add(P("SystemVariables::modbusAddress"), "Modbus address", "", U16, **user_param(default="1"))
    b.add(P("SystemVariables::baudRate"), "Baud rate", "", U16,
          **user_param(default="7", description="0 1200, 1 2400, 2 4800, 3 9600, 4 19200, 5 38400, 6 57600, 7 115200"))
    b.add(P("SystemVariables::parity"), "Parity", "", U16, **user_param(default="0",
          description="0 none, 1 even, 2 odd"))
    b.add(P("SystemVariables::stopBits"), "Stop bits", "", U16, **user_param(default="1"))
    b.add(P("SystemVariables::responseDelay"), "Response delay", "ms", U16, **user_param(default="0"))
    b.add(P("SystemVariables::displayLanguage"), "Display language", "", U16,
          **user_param(default="0", description="0 Russian, 1 English"))
    b.add(P("SystemVariables::displayContrast"), "Display contrast", "%", U16, **user_param(default="50"))
    b.add(P("SystemVariables::displayBacklight"), "Display backlight time", "s", U16, **user_param(default="60"))
    b.add(P("SystemVariables::displayMode"), "Display mode", "", U16,
          **user_param(default="0", description="0 flow and total, 1 flow, 2 total, 3 cycle"))
    b.add(P("SystemVariables::verificationDate"), "Verification date", "", U16, size=3, access="RW",
          kind="parameter", level="service", default="10 3 2021")
    b.add(P("SystemVariables::verificationInterval"), "Verification interval", "months", U16, access="RW",
          kind="parameter", level="service", default="48")
    b.add(P("SystemVariables::operatingTimeTotal"), "Operating time", "h", U32, default="1234")

    # Measured values.
    g = group("MeasuredValuesCommon", "Measured values")
    b = Block(g, "HR", 100)
    plot = dict(chart="plot", damping=True)
    b.add(P("MeasuredValuesCommon::izmFlowV"), "Volume flow rate", "m³/h", F32, chart_visible=True,
          default="12.5", **plot)
    b.add(P("MeasuredValuesCommon::izmFlowVStd"), "Volume flow rate at standard conditions", "m³/h", F32,
          default="12.5", **plot)
    b.add(P("MeasuredValuesCommon::izmFlowM"), "Mass flow rate", "kg/h", F32, default="12475", **plot)
    b.add(P("MeasuredValuesCommon::izmVelocity"), "Flow velocity", "m/s", F32, default="1.77", **plot)
    b.add(P("MeasuredValuesCommon::izmFrequency"), "Vortex frequency", "Hz", F32, default="64.2", **plot)
    b.add(P("MeasuredValuesCommon::izmTemp"), "Temperature", "°C", F32, default="20", **plot)
    b.add(P("MeasuredValuesCommon::izmPKpa"), "Pressure", "kPa", F32, default="101.325", **plot)
    b.add(P("MeasuredValuesCommon::izmDensity"), "Density", "kg/m³", F32, default="998.2", **plot)
    b.add(P("MeasuredValuesCommon::izmDynViscosity"), "Dynamic viscosity", "mPa·s", F32, default="1.002")
    b.add(P("MeasuredValuesCommon::izmReynolds"), "Reynolds number", "", F32, precision=0, default="88400")
    b.add(P("MeasuredValuesCommon::izmElectronicsTemp"), "Electronics temperature", "°C", F32, level="service",
          default="31.5", **plot)
    b.add(P("MeasuredValuesCommon::izmSignalStrengthVal"), "Signal level", "%", U16, level="service",
          default="62", chart="plot")
    b.add(P("MeasuredValuesCommon::izmSupplyVoltage"), "Supply voltage", "V", F32, level="service", default="23.9")
    b.add(P("MeasuredValuesCommon::izmCurrentOut"), "Output current", "mA", F32, default="5.25", chart="plot")
    b.add(P("MeasuredValuesCommon::izmPulseOutFreq"), "Pulse output frequency", "Hz", F32, default="3.47",
          chart="plot")
    b.add(P("MeasuredValuesCommon::izmFlowVPercent"), "Flow rate in per cent of range", "%", F32, default="7.8")
    hi = b.add(P("MeasuredValuesCommon::izmFlowVErrHi"), "Status word (high)", "", U16, level="service",
               default="0", description="Fault and state flags of the BIV")
    b.bits(hi, [("VFWriteProtection", "Hardware write protection"),
                ("VFSensorFault", "Vortex sensor fault"),
                ("VFFlowOverRange", "Flow rate above range"),
                ("VFFlowUnderCutoff", "Flow rate below cut-off"),
                ("VFTempSensorFault", "Temperature sensor fault"),
                ("VFPressSensorFault", "Pressure sensor fault"),
                ("VFCurrentOutSaturated", "Current output saturated"),
                ("VFPulseOutOverflow", "Pulse output overflow"),
                ("VFEepromError", "EEPROM error"),
                ("VFPowerLow", "Supply voltage low"),
                ("VFSignalLow", "Signal level low"),
                ("VFVerificationMode", "Verification mode"),
                ("VFVibrationHigh", "Pipe vibration high")], only_new_flags=("VFVibrationHigh",))
    lo = b.add(P("MeasuredValuesCommon::izmFlowVErrLo"), "Status word (low)", "", U16, level="service",
               default="0", description="Process limit flags of the BIV")
    b.bits(lo, [("VFTempOverRange", "Temperature out of range"),
                ("VFPressOverRange", "Pressure out of range"),
                ("VFDensityOutOfRange", "Density out of range"),
                ("VFReynoldsLow", "Reynolds number below the linear range"),
                ("VFConfigChanged", "Configuration changed"),
                ("VFWatchdogReset", "Restart by watchdog"),
                ("VFCalibrationMissing", "Calibration table missing")])
    b.add(P("MeasuredValuesCommon::izmErrorHours"), "Time in fault state", "h", U32, default="0")
    b.add(P("MeasuredValuesCommon::izmVibrationLevel"), "Pipe vibration level", "m/s²", F32, only_new=True,
          level="service", default="0.12", chart="plot")

    g = group("Totalizers", "Totalizers")
    b = Block(g, "HR", 200)
    b.add(P("Totalizers::totalV"), "Volume total", "m³", F64, default="15234.25")
    b.add(P("Totalizers::totalVStd"), "Volume total at standard conditions", "m³", F64, default="15234.25")
    b.add(P("Totalizers::totalM"), "Mass total", "kg", F64, default="15206830")
    b.add(P("Totalizers::totalVResettable"), "Resettable volume total", "m³", F64, default="125.5")
    b.add(P("Totalizers::totalVError"), "Volume counted in fault state", "m³", F64, default="0")
    b.add(P("Totalizers::totalOverflowCount"), "Total overflows", "", U32, level="service", default="0")
    b.add(P("Totalizers::totalResetDate"), "Date of the last total reset", "", U16, size=3, default="1 1 2023")

    g = group("ConfigurationParametersCommon", "Configuration parameters")
    b = Block(g, "HR", 300)
    factory = dict(access="RW", kind="parameter")
    b.add(P("ConfigurationParametersCommon::lineSize"), "Nominal diameter (DN)", "mm", U16, default="50", **factory)
    b.add(P("ConfigurationParametersCommon::pipeInsideDiam"), "Pipe inside diameter", "mm", F32, default="50",
          **factory)
    b.add(P("ConfigurationParametersCommon::processFluid"), "Process fluid", "", U16,
          **user_param(default="0", description="0 water, 1 gas, 2 steam, 3 oxygen, 4 process fluid"))
    b.add(P("ConfigurationParametersCommon::flangeType"), "Connection to the process", "", U16, default="1",
          description="0 wafer, 1 flanged, 2 threaded", **factory)
    b.add(P("ConfigurationParametersCommon::sensType"), "Sensor type", "", U16, default="1", **factory)
    b.add(P("ConfigurationParametersCommon::processTempMode"), "Temperature source", "", U16,
          **user_param(default="1", description="1 specified value, 2 measured by the sensor"))
    b.add(P("ConfigurationParametersCommon::processPressMode"), "Pressure source", "", U16,
          **user_param(default="1", description="1 specified value, 2 measured by the sensor"))
    b.add(P("ConfigurationParametersCommon::pipeTempHi"), "Process temperature, upper limit", "°C", S16,
          default="150", **factory)
    b.add(P("ConfigurationParametersCommon::pipeTempLo"), "Process temperature, lower limit", "°C", S16,
          default="-40", **factory)
    b.add(P("ConfigurationParametersCommon::izmPKpaMax"), "Process pressure, upper limit", "kPa", F32,
          default="1600", **factory)
    b.add(P("ConfigurationParametersCommon::izmPKpaMin"), "Process pressure, lower limit", "kPa", F32,
          default="0", **factory)
    b.add(P("ConfigurationParametersCommon::izmFlowVMax"), "Flow range, upper limit", "m³/h", F32,
          **user_param(default="160"))
    b.add(P("ConfigurationParametersCommon::izmFlowVMin"), "Flow range, lower limit", "m³/h", F32,
          **user_param(default="0"))
    b.add(P("ConfigurationParametersCommon::velosityFlowHi"), "Flow velocity, upper limit", "m/s", F32,
          **user_param(default="10"))
    b.add(P("ConfigurationParametersCommon::velosityFlowLo"), "Flow velocity, lower limit", "m/s", F32,
          **user_param(default="0.3"))
    b.add(P("ConfigurationParametersCommon::flowCutoff"), "Low flow cut-off", "%", F32, **user_param(default="1"))
    b.add(P("ConfigurationParametersCommon::dampingTime"), "Damping time", "s", F32, **user_param(default="2"))
    b.add(P("ConfigurationParametersCommon::pressureType"), "Pressure type", "", U16,
          **user_param(default="0", description="0 absolute, 1 gauge"))
    b.add(P("ConfigurationParametersCommon::atmosphericPressure"), "Atmospheric pressure", "kPa", F32,
          **user_param(default="101.325"))
    b.add(P("ConfigurationParametersCommon::baseTemperature"), "Standard temperature", "°C", F32,
          **user_param(default="20"))
    b.add(P("ConfigurationParametersCommon::basePressure"), "Standard pressure", "kPa", F32,
          **user_param(default="101.325"))
    b.add(P("ConfigurationParametersCommon::compressibilityFactor"), "Compressibility factor", "", F32,
          **user_param(default="1", precision=4))
    b.add(P("ConfigurationParametersCommon::bodyType"), "Bluff body type", "", U16, level="factory", default="1",
          **factory)
    b.add(P("ConfigurationParametersCommon::meterFactorCorrection"), "Meter factor correction", "%", F32,
          **user_param(default="0"))

    g = group("Units", "Units of measurement")
    b = Block(g, "HR", 400)
    for name, title, default in [("flowUnit", "Volume flow unit", "1"), ("massFlowUnit", "Mass flow unit", "1"),
                                 ("totalUnit", "Volume total unit", "0"), ("massTotalUnit", "Mass total unit", "1"),
                                 ("tempUnit", "Temperature unit", "0"), ("pressUnit", "Pressure unit", "0"),
                                 ("densityUnit", "Density unit", "0"), ("velocityUnit", "Velocity unit", "0")]:
        b.add(P("Units::" + name), title, "", U16, **user_param(default=default))

    g = group("CurrentOutput", "Current output 4-20 mA")
    b = Block(g, "HR", 500)
    b.add(P("CurrentOutput::mode"), "Mode", "", U16,
          **user_param(default="1", description="0 off, 1 4-20 mA, 2 fixed current"))
    b.add(P("CurrentOutput::source"), "Output variable", "", U16,
          **user_param(default="0", description="0 volume flow, 1 standard volume flow, 2 mass flow"))
    b.add(P("CurrentOutput::rangeLo"), "Value at 4 mA", "", F32, **user_param(default="0"))
    b.add(P("CurrentOutput::rangeHi"), "Value at 20 mA", "", F32, **user_param(default="160"))
    b.add(P("CurrentOutput::failSafeMode"), "Fail-safe mode", "", U16,
          **user_param(default="1", description="0 hold, 1 low alarm current, 2 high alarm current"))
    b.add(P("CurrentOutput::alarmCurrentLo"), "Low alarm current", "mA", F32, **user_param(default="3.6"))
    b.add(P("CurrentOutput::alarmCurrentHi"), "High alarm current", "mA", F32, **user_param(default="22"))
    b.add(P("CurrentOutput::trim4mA"), "Trim at 4 mA", "mA", F32, access="RW", kind="parameter", level="service",
          default="4", precision=4)
    b.add(P("CurrentOutput::trim20mA"), "Trim at 20 mA", "mA", F32, access="RW", kind="parameter",
          level="service", default="20", precision=4)
    b.add(P("CurrentOutput::simulationEnable"), "Simulation", "", U16, access="RW", kind="command",
          level="service", default="0")
    b.add(P("CurrentOutput::simulationValue"), "Simulated current", "mA", F32, access="RW", kind="command",
          level="service", default="12")
    b.add(P("CurrentOutput::dampingTime"), "Damping time", "s", F32, **user_param(default="1"))

    g = group("PulseOutput", "Pulse output")
    b = Block(g, "HR", 530)
    b.add(P("PulseOutput::mode"), "Mode", "", U16, **user_param(default="1", description="0 off, 1 pulses, 2 alarm"))
    b.add(P("PulseOutput::pulseWeight"), "Pulse weight", "l", F32, **user_param(default="1"))
    b.add(P("PulseOutput::pulseWidth"), "Pulse width", "ms", U16, **user_param(default="50"))
    b.add(P("PulseOutput::maxFrequency"), "Maximum frequency", "Hz", F32, **user_param(default="10"))
    b.add(P("PulseOutput::source"), "Output variable", "", U16, **user_param(default="0"))

    g = group("FrequencyOutput", "Frequency output")
    b = Block(g, "HR", 550)
    b.add(P("FrequencyOutput::mode"), "Mode", "", U16, **user_param(default="0", description="0 off, 1 scaled, 2 vortex"))
    b.add(P("FrequencyOutput::source"), "Output variable", "", U16, **user_param(default="0"))
    b.add(P("FrequencyOutput::rangeLo"), "Value at the lower frequency", "", F32, **user_param(default="0"))
    b.add(P("FrequencyOutput::rangeHi"), "Value at the upper frequency", "", F32, **user_param(default="160"))
    b.add(P("FrequencyOutput::frequencyAtRangeLo"), "Lower frequency", "Hz", F32, **user_param(default="0"))
    b.add(P("FrequencyOutput::frequencyAtRangeHi"), "Upper frequency", "Hz", F32, **user_param(default="1000"))

    g = group("Alarms", "Alarms")
    b = Block(g, "HR", 600)
    enable = b.add(P("Alarms::alarmEnable"), "Enabled alarms", "", U16, **user_param(default="3"))
    b.bits(enable, [("flowHi", "High flow alarm"), ("flowLo", "Low flow alarm"), ("tempHi", "High temperature alarm"),
                    ("tempLo", "Low temperature alarm"), ("pressHi", "High pressure alarm"),
                    ("pressLo", "Low pressure alarm"), ("signalLow", "Low signal alarm")])
    for name, title, unit, default in [("flowAlarmHi", "High flow limit", "m³/h", "150"),
                                       ("flowAlarmLo", "Low flow limit", "m³/h", "2"),
                                       ("tempAlarmHi", "High temperature limit", "°C", "120"),
                                       ("tempAlarmLo", "Low temperature limit", "°C", "-20"),
                                       ("pressAlarmHi", "High pressure limit", "kPa", "1500"),
                                       ("pressAlarmLo", "Low pressure limit", "kPa", "50"),
                                       ("alarmHysteresis", "Alarm hysteresis", "%", "2")]:
        b.add(P("Alarms::" + name), title, unit, F32, **user_param(default=default))
    b.add(P("Alarms::alarmDelay"), "Alarm delay", "s", U16, **user_param(default="5"))
    b.add(P("Alarms::relayMode"), "Relay mode", "", U16,
          **user_param(default="1", description="0 off, 1 alarm, 2 limit switch"))

    g = group("Limits", "Measurement limits")
    b = Block(g, "HR", 650)
    for name, title, unit, default in [("tempMeasMin", "Lowest measurable temperature", "°C", "-40"),
                                       ("tempMeasMax", "Highest measurable temperature", "°C", "250"),
                                       ("pressMeasMin", "Lowest measurable pressure", "kPa", "0"),
                                       ("pressMeasMax", "Highest measurable pressure", "kPa", "2500"),
                                       ("densityMin", "Lowest density", "kg/m³", "0.5"),
                                       ("densityMax", "Highest density", "kg/m³", "1200"),
                                       ("reynoldsMin", "Lowest Reynolds number", "", "10000"),
                                       ("velocityMeasMax", "Highest measurable velocity", "m/s", "80"),
                                       ("frequencyMeasMax", "Highest vortex frequency", "Hz", "3000")]:
        b.add(P("Limits::" + name), title, unit, F32, default=default)

    # Individual variables of the BIV: process values it assumes, K-factor and the amplifier.
    g = group("IndividualVariables", "Individual variables")
    b = Block(g, "HR", 700)
    b.add(P("IndividualVariables::specifiedTemperature"), "Specified temperature", "°C", F32,
          **user_param(default="20", precision=1))
    b.add(P("IndividualVariables::specifiedPressure"), "Specified pressure", "kPa", F32,
          **user_param(default="101.325"))
    b.add(P("IndividualVariables::specifiedDensity"), "Specified density", "kg/m³", F32,
          **user_param(default="998.2", precision=1))
    b.add(P("IndividualVariables::specifiedDynamicViscosity"), "Specified dynamic viscosity", "mPa·s", F32,
          **user_param(default="1.002"))
    b.add(P("IndividualVariables::specifiedKinematicViscosity"), "Specified kinematic viscosity", "mm²/s", F32,
          **user_param(default="1.004"))
    service = dict(access="RW", kind="parameter", level="service")
    b.add(P("IndividualVariables::amplitudeCut"), "Amplitude cut-off", "mV", F32, default="2", **service)
    b.add(P("IndividualVariables::refKFactor"), "Main K-factor", "pulse/l", F32, default="18.46", precision=4,
          **service)
    b.add(P("IndividualVariables::vortexFreqHi"), "Upper vortex frequency limit", "Hz", F32, default="400",
          **service)
    b.add(P("IndividualVariables::vortexFreqLo"), "Lower vortex frequency limit", "Hz", F32, default="5", **service)
    b.add(P("IndividualVariables::amplificationGain"), "Amplifier gain", "", F32, level="service", default="48.5",
          chart="plot")
    b.add(P("IndividualVariables::pwm"), "Amplifier PWM", "%", F32, level="service", default="37.25", precision=2,
          chart="plot")
    b.add(P("IndividualVariables::voltagePower"), "Output voltage factor", "", U16, level="service", default="212")
    b.add(P("IndividualVariables::amplitude_hysteresis_hi"), "Gain control window, upper bound", "%", U16,
          default="70", **service)
    b.add(P("IndividualVariables::amplitude_hysteresis_lo"), "Gain control window, lower bound", "%", U16,
          default="40", **service)
    b.add(P("IndividualVariables::bodyExpansionCoeff"), "Bluff body expansion coefficient", "1/°C", F32,
          access="RW", kind="parameter", level="factory", default="0.0000166", precision=7)
    b.add(P("IndividualVariables::pipeExpansionCoeff"), "Pipe expansion coefficient", "1/°C", F32,
          access="RW", kind="parameter", level="factory", default="0.0000166", precision=7)
    b.add(P("IndividualVariables::strouhalNumber"), "Strouhal number", "", F32, access="RW", kind="parameter",
          level="factory", default="0.21", precision=4)
    b.add(P("IndividualVariables::kFactorTempCorrection"), "K-factor temperature correction", "", U16,
          default="1", description="0 off, 1 on", **service)
    sa = group("IndividualVariables::ScalableAmplifier", "Scale amplifier", g)
    b = Block(sa, "HR", 740)
    amp = dict(access="RW", kind="parameter", level="factory", precision=4)
    b.add(P("IndividualVariables::ScalableAmplifier::temperatureCalibration"), "Calibration temperature", "°C", F32,
          default="22.5", **dict(amp, precision=2))
    b.add(P("IndividualVariables::ScalableAmplifier::a0"), "Coefficient a0", "", F32, default="-12.5", **amp)
    b.add(P("IndividualVariables::ScalableAmplifier::a1"), "Coefficient a1", "", F32, default="0.01", **amp)
    b.add(P("IndividualVariables::ScalableAmplifier::b0"), "Coefficient b0", "", F32, default="85.3", **amp)
    b.add(P("IndividualVariables::ScalableAmplifier::b1"), "Coefficient b1", "", F32, default="0", **amp)

    # The calibration table: 16 pairs of vortex frequency and volume flow, preceded by its switch.
    g = group("TablesPointFrequencyFlowrate", "Calibration table: frequency - flow rate")
    b = Block(g, "HR", 760)
    table = dict(access="RW", kind="parameter", level="service")
    b.add(P("IndividualVariables::TPFF::enable"), "Table in use", "", U16, default="3",
          description="3 the table is used for linearisation", **table)
    for k in range(1, 17):
        b.add(P("IndividualVariables::TPFF::PFF::frequency_%d" % k), "Frequency, point %d" % k, "Hz", F32,
              default="0", **table)
        b.add(P("IndividualVariables::TPFF::PFF::flowrate_%d" % k), "Flow rate, point %d" % k, "m³/h", F32,
              default="0", **table)

    # Signal measurements of the last period; the calibration reads them as one block.
    g = group("IndividualMeasurementVariables", "Signal measurements")
    b = Block(g, "HR", 900)
    sig = dict(level="service", chart="plot")
    b.add(P("IndividualMeasurementVariables::vortex_freq_cap"), "Captured vortex frequency", "Hz", F32,
          default="64.2", **sig)
    b.add(P("IndividualMeasurementVariables::vortex_freq_filtered"), "Filtered vortex frequency", "Hz", F32,
          default="64.2", **sig)
    b.add(P("IndividualMeasurementVariables::vortex_period"), "Vortex period", "ms", F32, default="15.58", **sig)
    b.add(P("IndividualMeasurementVariables::amplitudeMiddleFiltered"), "Mean amplitude, filtered", "mV", F32,
          default="118.2", **sig)
    b.add(P("IndividualMeasurementVariables::amplitudeMiddleOriginal"), "Mean amplitude", "mV", F32,
          default="121.7", **sig)
    b.add(P("IndividualMeasurementVariables::dispersion"), "Frequency dispersion", "Hz²", F32, default="0.04", **sig)
    b.add(P("IndividualMeasurementVariables::coefficientVariation"), "Coefficient of variation", "%", F32,
          default="0.31", **sig)
    b.add(P("IndividualMeasurementVariables::measurementCount"), "Measurement count", "", U32, level="service",
          default="0")

    g = group("SensorIzmPressure", "Pressure sensor")
    b = Block(g, "HR", 1300)
    sensor = dict(access="RW", kind="parameter", level="service")
    b.add(P("SensorIzmPressure::sensorType"), "Sensor type", "", U16, default="1",
          description="0 none, 1 4-20 mA, 2 digital", **sensor)
    b.add(P("SensorIzmPressure::rangeMin"), "Range, lower limit", "kPa", F32, default="0", **sensor)
    b.add(P("SensorIzmPressure::rangeMax"), "Range, upper limit", "kPa", F32, default="1600", **sensor)
    b.add(P("SensorIzmPressure::currentLo"), "Current at the lower limit", "mA", F32, default="4", **sensor)
    b.add(P("SensorIzmPressure::currentHi"), "Current at the upper limit", "mA", F32, default="20", **sensor)
    b.add(P("SensorIzmPressure::offset"), "Zero offset", "kPa", F32, default="0", **sensor)
    b.add(P("SensorIzmPressure::serialNumber"), "Sensor serial number", "", U32, default="0", precision=0, **sensor)
    b.add(P("SensorIzmPressure::dampingTime"), "Damping time", "s", F32, default="1", **sensor)

    g = group("SensorIzmTemperature", "Temperature sensor")
    b = Block(g, "HR", 1330)
    b.add(P("SensorIzmTemperature::sensorType"), "Sensor type", "", U16, default="1",
          description="0 none, 1 Pt100, 2 Pt500, 3 Pt1000", **sensor)
    b.add(P("SensorIzmTemperature::r0"), "Resistance at 0 °C", "Ω", F32, default="100", **sensor)
    b.add(P("SensorIzmTemperature::coefficientA"), "Coefficient A", "1/°C", F32, default="0.0039083", precision=7,
          **sensor)
    b.add(P("SensorIzmTemperature::coefficientB"), "Coefficient B", "1/°C²", F32, default="-0.0000005775",
          precision=10, **sensor)
    b.add(P("SensorIzmTemperature::offset"), "Zero offset", "°C", F32, default="0", **sensor)
    b.add(P("SensorIzmTemperature::wiring"), "Wiring", "", U16, default="3", description="2, 3 or 4 wires",
          **sensor)

    # Digital signal processing of the vortex sensor signal.
    g = group("FilterSettings", "Signal filters")
    bp = group("FilterSettings::BandpassFilter", "Band-pass filters", g)
    band_pass(Block(bp, "HR", 1100), "FilterSettings::BandpassFilter::", "Band-pass filter")
    fir = group("FilterSettings::decimateFIR", "Decimating FIR filter", g)
    b = Block(fir, "HR", 1140)
    b.add(P("FilterSettings::decimateFIR::enable"), "Mode", "", U16, default="3",
          description="0 off, 1 filter without decimation, 2 decimation, 3 filter with decimation", **service)
    b.add(P("FilterSettings::decimateFIR::decimateCoeff"), "Decimation factor", "", U16, default="4", **service)
    b.add(P("FilterSettings::decimateFIR::order"), "Filter order", "", U16, default="32", **service)
    other = group("FilterSettings::Other", "Other filters", g)
    b = Block(other, "HR", 1143)
    b.add(P("FilterSettings::medianFilter::enable"), "Median filter", "", U16, default="1", **service)
    b.add(P("FilterSettings::medianFilter::length"), "Median filter length", "", U16, default="5", **service)
    b.add(P("FilterSettings::lowpassFilter::enable"), "Low-pass filter", "", U16, default="0", **service)
    b.add(P("FilterSettings::lowpassFilter::cutoffFrequency"), "Low-pass cut-off frequency", "Hz", F32,
          default="500", **service)
    b.add(P("FilterSettings::adaptiveThreshold::enable"), "Adaptive threshold", "", U16, default="1", **service)
    b.add(P("FilterSettings::adaptiveThreshold::level"), "Adaptive threshold level", "%", F32, default="30",
          **service)
    b.at(1160)
    b.add(P("FilterSettings::vibrationCompensation::enable"), "Vibration compensation", "", U16, default="1",
          only_new=True, **service)
    b.add(P("FilterSettings::vibrationCompensation::gain"), "Vibration compensation gain", "", F32, default="1",
          only_new=True, **service)

    g = group("DigitizedProcessedData", "Digitized signal")
    b = Block(g, "IR", 0)
    fs = b.add(P("DigitizedProcessedData::samplingFrequency"), "Sampling frequency", "Hz", U32, level="service",
               default="4000")
    n = b.add(P("DigitizedProcessedData::pointsFFT"), "FFT size", "", U16, level="service", default="1024")
    b.add(P("DigitizedProcessedData::spectrumPeakFrequency"), "Spectrum peak frequency", "Hz", F32,
          level="service", default="64.4", chart="plot")
    b.add(P("DigitizedProcessedData::spectrumPeakAmplitude"), "Spectrum peak amplitude", "", F32, level="service",
          default="1840")
    b.add(P("DigitizedProcessedData::noiseLevel"), "Noise level", "", F32, level="service", default="35")
    b.add(P("DigitizedProcessedData::signalToNoise"), "Signal to noise ratio", "dB", F32, level="service",
          default="34.4")
    spectrum = dict(kind="array", level="service", extra={"samplingFrequency": fs.id, "pointsFFT": n.id})
    b.at(100).add(P("DigitizedProcessedData::originalSpectrum"), "Signal spectrum", "", U16, size=512,
                  chart="histogram", chart_visible=True, **spectrum)
    b.at(700).add(P("DigitizedProcessedData::filteredSpectrum"), "Filtered signal spectrum", "", U16, size=512,
                  chart="histogram", **spectrum)
    b.at(1300).add(P("DigitizedProcessedData::samplesSigSenVor"), "Vortex sensor signal", "", S16, size=1024,
                   kind="array", level="service", chart="oscilloscope", chart_visible=True,
                   extra={"samplingFrequency": fs.id})
    acc = group("DigitizedProcessedData::AccelerometerData", "Accelerometer", g)
    band_pass(Block(acc, "HR", 1400), "DigitizedProcessedData::AccelerometerData::BandpassFilter::",
              "Accelerometer band-pass filter")
    b = Block(acc, "HR", 1440)
    b.add(P("DigitizedProcessedData::AccelerometerData::enable"), "Accelerometer", "", U16, default="1",
          only_new=True, **service)
    b.add(P("DigitizedProcessedData::AccelerometerData::sensitivity"), "Accelerometer sensitivity", "mV/g", F32,
          default="100", only_new=True, **service)
    b = Block(acc, "IR", 2400)
    afs = b.add(P("DigitizedProcessedData::AccelerometerData::samplingFrequency"), "Accelerometer sampling frequency",
                "Hz", U32, level="service", default="2000", only_new=True)
    an = b.add(P("DigitizedProcessedData::AccelerometerData::pointsFFT"), "Accelerometer FFT size", "", U16,
               level="service", default="512", only_new=True)
    b.at(2500).add(P("DigitizedProcessedData::AccelerometerData::spectrum"), "Accelerometer spectrum", "", U16,
                   size=256, kind="array", level="service", chart="histogram", only_new=True,
                   extra={"samplingFrequency": afs.id, "pointsFFT": an.id})
    b.at(2800).add(P("DigitizedProcessedData::AccelerometerData::samples"), "Accelerometer signal", "", S16,
                   size=512, kind="array", level="service", chart="oscilloscope", only_new=True,
                   extra={"samplingFrequency": afs.id})

    g = group("ServiceVariables", "Service variables")
    b = Block(g, "HR", 1000)
    b.add(P("ServiceVariables::restartCounter"), "Restarts", "", U16, level="service", default="3")
    b.add(P("ServiceVariables::lastResetCause"), "Cause of the last restart", "", U16, level="service", default="1",
          description="1 power on, 2 watchdog, 3 command, 4 brown-out")
    b.add(P("ServiceVariables::eepromWriteCount"), "EEPROM writes", "", U32, level="service", default="152")
    b.add(P("ServiceVariables::configCrc"), "Checksum of the user settings", "", U16, level="service", default="0")
    b.add(P("ServiceVariables::factoryCrc"), "Checksum of the factory settings", "", U16, level="service",
          default="0")
    b.add(P("ServiceVariables::cpuLoad"), "Processor load", "%", U16, level="service", default="37", chart="plot")
    b.at(1050).add(P("ServiceVariables::uptimeCounter"), "Running time since start", "s", U32, level="service",
                   default="0", description="Counts up from each start; a smaller value means the BIV restarted")

    g = group("Command", "Commands")
    b = Block(g, "HR", 1200)
    b.add(P("Command::workMode"), "Work mode", "", U16, access="RW", kind="command", default="0",
          description="0 measurement, 1 verification")
    cmd = dict(access="W", kind="command", level="service")
    b.add(P("Command::resetTotalizers"), "Reset the totals", "", U16, **cmd)
    b.add(P("Command::resetErrors"), "Reset the fault flags", "", U16, **cmd)
    b.add(P("Command::restartDevice"), "Restart the BIV", "", U16, **cmd)
    b.add(P("Command::saveSettings"), "Store the settings", "", U16, **cmd)
    b.add(P("Command::loadFactoryDefaults"), "Restore the factory settings", "", U16, **dict(cmd, level="factory"))
    b.add(P("Command::zeroAdjust"), "Zero adjustment", "", U16, **cmd)
    b.at(1278).add(P("Command::unlockUserSettings"), "Unlock the user settings", "", U16,
                   description="0x6B2D unlocks, 0 locks", **cmd)
    b.add(P("Command::unlockFactorySettings"), "Unlock the factory settings", "", U16,
          description="0x6B2D unlocks, 0 locks", **dict(cmd, level="factory"))
    b.at(4352).add(P("Command::processPortEnable"), "Process port", "", U16, description="1 switches the port on",
                   **cmd)

    g = group("StatusFlags", "Status flags")
    b = Block(g, "DI", 0)
    for name, title in [("flowAlarmHi", "High flow alarm"), ("flowAlarmLo", "Low flow alarm"),
                        ("tempAlarmHi", "High temperature alarm"), ("tempAlarmLo", "Low temperature alarm"),
                        ("pressAlarmHi", "High pressure alarm"), ("pressAlarmLo", "Low pressure alarm"),
                        ("sensorFault", "Vortex sensor fault"), ("signalLost", "No vortex signal"),
                        ("outputSaturated", "Output saturated"), ("powerFault", "Supply fault"),
                        ("eepromFault", "EEPROM fault"), ("configChanged", "Configuration changed"),
                        ("writeProtection", "Write protection jumper"), ("verificationMode", "Verification mode"),
                        ("tempSensorFault", "Temperature sensor fault"), ("pressSensorFault", "Pressure sensor fault")]:
        b.add(P("StatusFlags::" + name), title, "", U8, default="0", chart="plot")
    b.add(P("StatusFlags::vibrationHigh"), "Pipe vibration high", "", U8, default="0", only_new=True, chart="plot")
    b.add(P("StatusFlags::rangeHighFrequency"), "High-frequency range variant", "", U8, default="1", only_new=True)

    g = group("Switches", "Switches")
    b = Block(g, "CO", 0)
    for name, title, default in [("currentOutputEnable", "Current output on", "1"),
                                 ("pulseOutputEnable", "Pulse output on", "1"),
                                 ("frequencyOutputEnable", "Frequency output on", "0"),
                                 ("alarmRelayEnable", "Alarm relay on", "1"), ("displayEnable", "Display on", "1"),
                                 ("lowFlowCutoffEnable", "Low flow cut-off on", "1"),
                                 ("temperatureCompensation", "Temperature compensation on", "1"),
                                 ("pressureCompensation", "Pressure compensation on", "0")]:
        b.add(P("Switches::" + name), title, "", U8, **user_param(default=default))
    b.at(16)
    b.add(P("Switches::resetTotalizers"), "Reset the totals", "", U8, **cmd)
    b.add(P("Switches::resetAlarms"), "Reset the alarms", "", U8, **dict(cmd, level="user"))
    b.add(P("Switches::selfTest"), "Run the self-test", "", U8, **cmd)


def band_pass(block, prefix, title):
    for n in range(1, 6):
        kw = dict(access="RW", kind="parameter", level="service")
        block.add(P(prefix + "enable_%d" % n), "%s %d on" % (title, n), "", U16, default="1" if n == 1 else "0", **kw)
        block.add(P(prefix + "topFrequencyBandFilter_%d" % n), "%s %d, upper frequency" % (title, n), "Hz", F32,
                  default=str(400 * n), **kw)
        block.add(P(prefix + "bottomFrequencyBandFilter_%d" % n), "%s %d, lower frequency" % (title, n), "Hz", F32,
                  default=str(5 * n), **kw)
        block.add(P(prefix + "transmittanceBandFilter_%d" % n), "%s %d, transmittance" % (title, n), "%", F32,
                  default="90", **kw)


def tags_of(items, version):
    for item in items:
        if isinstance(item, Group):
            yield from tags_of(item.items, version)
        elif version == NEW or not item.only_new:
            yield item


def version_defaults(version):
    major, minor = VERSIONS[version]
    hardware = (5 << 8 | 1) if version == NEW else (2 << 8 | 3)
    return {P("SystemVariables::firmwareVer"): str(major << 8 | minor),
            P("SystemVariables::hardwareVer"): str(hardware)}


def tag_xml(t, version, indent):
    attrs = [("id", t.id), ("name", t.name)]
    if t.unit:
        attrs.append(("unit", t.unit))
    attrs += [("register", t.reg), ("address", str(t.address)), ("type", str(t.type)), ("size", str(t.size))]
    if t.mask is not None:
        attrs.append(("mask", "0x%04X" % t.mask))
    if t.precision is not None:
        attrs.append(("precision", str(t.precision)))
    attrs += [("access", t.access), ("kind", t.kind), ("profile", "1" if t.profile else "0")]
    if t.chart:
        attrs.append(("chart", t.chart))
        if t.chart_visible:
            attrs.append(("chartVisible", "1"))
        attrs.append(("chartColor", t.color))
    if t.damping:
        attrs += [("damping", "1"), ("dampingFactor", "0.2")]
    default = version_defaults(version).get(t.id, t.default)
    if default is not None:
        attrs.append(("default", default))
    if t.description != t.name:
        attrs.append(("description", t.description))
    attrs += sorted(t.extra.items())
    return "%s<tag %s/>" % (" " * indent, " ".join("%s=%s" % (k, quoteattr(v)) for k, v in attrs))


def group_xml(g, version, indent, out):
    if not list(tags_of(g.items, version)):
        return
    out.append("%s<group id=%s title=%s>" % (" " * indent, quoteattr(g.id), quoteattr(g.title)))
    for item in g.items:
        if isinstance(item, Group):
            group_xml(item, version, indent + 2, out)
        elif version == NEW or not item.only_new:
            out.append(tag_xml(item, version, indent + 2))
    out.append("%s</group>" % (" " * indent))


def base_xml(version):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by scripts/gen-tagbase.py; edit the script, not this file. -->",
           '<tagbase version="%s" model="KORVAT-RV">' % version]
    for g in GROUPS:
        group_xml(g, version, 2, out)
    out.append("</tagbase>")
    return "\n".join(out) + "\n"


def level_index(level):
    return LEVELS.index(level)


def access_xml(version):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by scripts/gen-tagbase.py; edit the script, not this file. -->",
           '<accesslevel version="%s">' % version]
    tags = sorted(tags_of(GROUPS, version), key=lambda t: (t.reg, t.address, t.mask or 0, t.id))
    for level in LEVELS:
        out.append('  <level id="%s" title="%s">' % (level, LEVEL_TITLES[level]))
        for t in tags:
            shown = "1" if level_index(t.level) <= level_index(level) else "0"
            out.append('    <tag id=%s register="%s" update="%s" visible="%s"/>' % (quoteattr(t.id), t.reg, shown,
                                                                                  shown))
        out.append("  </level>")
    out.append("</accesslevel>")
    return "\n".join(out) + "\n"


def check(version):
    """Fails on overlapping tags other than flags sharing one register."""
    tags = list(tags_of(GROUPS, version))
    ids = set()
    for t in tags:
        key = (t.reg, t.id)
        if key in ids:
            sys.exit("duplicate tag %s" % t.id)
        ids.add(key)
    by_reg = {}
    for t in tags:
        by_reg.setdefault(t.reg, []).append(t)
    for reg, items in by_reg.items():
        items.sort(key=lambda t: (t.address, t.mask or 0))
        for a, b in zip(items, items[1:]):
            if b.address < a.address + a.size:
                same_word = a.address == b.address and a.size == b.size and b.mask is not None
                if not same_word:
                    sys.exit("%s overlaps %s" % (b.id, a.id))


def assign_colors():
    charted = [t for t in tags_of(GROUPS, NEW) if t.chart]
    for i, t in enumerate(charted):
        t.color = PALETTE[i % len(PALETTE)]


def main():
    build()
    assign_colors()
    for version in VERSIONS:
        check(version)
        for folder, name, text in [("tagbasemanager", "base_v%s.xml" % version, base_xml(version)),
                                   ("accesslevel", "access_v%s.xml" % version, access_xml(version))]:
            path = os.path.join(ROOT, folder)
            os.makedirs(path, exist_ok=True)
            with open(os.path.join(path, name), "w", encoding="utf-8") as f:
                f.write(text)
        print("%s: %d tags" % (version, len(list(tags_of(GROUPS, version)))))


if __name__ == "__main__":
    main()
