"""Prints the ratio of each benchmark to its reference: pairs are named Raw<X>/Recordset<X> or <X>_Ref/<X>
(also with a suffix such as "/real_time": <X>_Ref/real_time beside <X>/real_time). A benchmark can have a
second reference, <X>_Limit: the fastest way known to get the same answer."""
import json
import sys

data = json.load(open(sys.argv[1]))
medians = {b["run_name"]: b["real_time"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
for name, t in sorted(medians.items()):
    ref = None
    base, slash, rest = name.partition("/")
    if name.startswith("Recordset"):
        ref = "Raw" + name[len("Recordset"):]
    elif name + "_Ref" in medians:
        ref = name + "_Ref"
    elif slash and base + "_Ref" + slash + rest in medians:
        ref = base + "_Ref" + slash + rest
    if ref in medians:
        print(f"{name:30s} {t:10.2f} vs {ref:20s} {medians[ref]:10.2f}  ratio {t / medians[ref]:.2f}")
    limit = base + "_Limit" + slash + rest
    if limit in medians:
        print(f"{name:30s} {t:10.2f} vs {limit:20s} {medians[limit]:10.2f}  ratio {t / medians[limit]:.2f}")
