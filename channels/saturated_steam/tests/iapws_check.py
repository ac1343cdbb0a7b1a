"""The saturation temperatures of the channel against Debian's IAPWS-IF97
implementation: the same equation must agree to a millikelvin over the
whole range of the equation; the EN 13060 approximation stays within half
a kelvin of it over the pressures of steam sterilisers."""
import subprocess
import sys

from iapws.iapws97 import _TSat_P

lines = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.split("\n")
worst_iapws = worst_en = 0.0
count = 0
for line in filter(None, lines):
    millibars, en13060, iapws = line.split()
    millibars = int(millibars)
    reference = _TSat_P(millibars / 10000.0) - 273.15
    worst_iapws = max(worst_iapws, abs(float(iapws) - reference))
    if 500 <= millibars <= 4000:
        worst_en = max(worst_en, abs(float(en13060) - reference))
    count += 1
print(f"{count} pressures: IAPWS off by at most {worst_iapws:.2e} K, EN 13060 by {worst_en:.3f} K")
if count < 100 or worst_iapws > 1e-3 or worst_en > 0.5:
    sys.exit(1)
