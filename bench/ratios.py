"""Prints the ratio of each benchmark to its reference: pairs are named Raw<X>/Recordset<X> or <X>_Ref/<X>."""
import json
import sys

data = json.load(open(sys.argv[1]))
medians = {b["run_name"]: b["real_time"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
for name, t in sorted(medians.items()):
    ref = None
    if name.startswith("Recordset"):
        ref = "Raw" + name[len("Recordset"):]
    elif name + "_Ref" in medians:
        ref = name + "_Ref"
    if ref in medians:
        print(f"{name:30s} {t:10.2f} vs {ref:20s} {medians[ref]:10.2f}  ratio {t / medians[ref]:.2f}")
