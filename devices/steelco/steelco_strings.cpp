// The texts of the SteelCo device module (the DataLive sensor names in
// English, as the device reports them); the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::steelco {

namespace {

// The numbers tie these texts to the model and sensor rows, so a text can be reworded freely but
// not renumbered alone. From 2002 to 2053 each prefix id is followed by its type id; equal
// prefixes such as 2002, 2012 and 2022 keep separate ids. DataLive sensor texts sit at 4000 plus
// the row's number: row 1 reads 4001, row 192 reads 4192. There are 44 of them, one for each row
// of the sensor table, so a new channel needs an entry here as well.
constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceSteelcoGeneric"},
    {2000, u"STEEL CO. SpA International"},
    {2002, u"STE - "},
    {2003, u"DS/DA 50/500/600/610 (DRS)"},
    {2004, u"DS/DA 50/500/600/610 (DRS) - Graphic"},
    {2012, u"STE - "},
    {2013, u"DS 50"},
    {2022, u"STE - "},
    {2023, u"DRS 50"},
    {2032, u"STL - "},
    {2033, u"DataLive VS Series"},
    {2042, u"STT - "},
    {2043, u"TTA 23"},
    {2052, u"STL - "},
    {2053, u"DataLive DS Series"},
    {2300, u"PTC 1"},
    {2301, u"PTC 2"},
    {2302, u"PTC 3"},
    {2303, u"PTC 4"},
    {2304, u"PTC 5"},
    {2305, u"PRESS 1"},
    {2306, u"T TEORETIC"},
    {2307, u"PRESS RIF"},
    {2308, u"V RMS"},
    {2309, u"PRESS 2"},
    {2310, u"H2O NTC"},
    {2311, u"H2O CONDUC"},
    {4001, u"Chamber temperature (Control)"},
    {4002, u"Chamber temperature (Recorder)"},
    {4003, u"Tank temperature (Control)"},
    {4004, u"Tank temperature (Recorder)"},
    {4005, u"Jacket temperature"},
    {4006, u"Boiler temperature"},
    {4007, u"Drying temperature"},
    {4008, u"Drying temperature 1"},
    {4009, u"Drying temperature 2"},
    {4010, u"Temperature Air Detector"},
    {4011, u"H2O2 Injection Temperature"},
    {4012, u"Tray temperature"},
    {4013, u"Vaporizer Temperature"},
    {4021, u"Pumpensumpf Temperatur"},
    {4030, u"Chamber pressure (Control)"},
    {4031, u"Chamber pressure (Recorder)"},
    {4032, u"Impellers' pressure"},
    {4033, u"Baskets' pressure"},
    {4034, u"Pump pressure"},
    {4050, u"Conductivity"},
    {4051, u"Humidity"},
    {4052, u"pH"},
    {4060, u"Water level"},
    {4070, u"Water in tray"},
    {4071, u"Ultrasound power"},
    {4072, u"Microphone Value"},
    {4076, u"PPM"},
    {4080, u"Rotor flow meter"},
    {4081, u"Coil flow meter"},
    {4082, u"Circuit flow meter"},
    {4090, u"Leak Test 1"},
    {4091, u"Leak Test 2"},
    {4092, u"Leak Test 3"},
    {4192, u"T6"},
    {4200, u"4D - Steam Concentration"},
    {4201, u"4D - LED 1 Voltage"},
    {4202, u"4D - LED 2 Voltage"},
    {4203, u"4D - Thermocouple 1 Temperature"},
    {4204, u"4D - Head Temperature"},
    {4205, u"4D - LED Temperature"},
    {4206, u"4D - Measured Temperature"},
    {4207, u"4D - Head Heating Percentage"},
    {4208, u"4D - LED Heating Percentage"},
    {4209, u"4D - Sensor Heating Percentage"},
};

// The array is local to this source file, so the macro has to be expanded here, after the array,
// to make the texts available to the module.
KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::steelco
