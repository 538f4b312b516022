"""Prints the ratio of each benchmark to its reference: pairs are named Raw<X>/Recordset<X> or <X>_Ref/<X>
(also with a suffix such as "/real_time": <X>_Ref/real_time beside <X>/real_time). A benchmark can have
further references: <X>_Limit, the fastest way known to get the same answer, and <X>_Floor, the same work on
the data it needs alone (what the rest of the database costs on top)."""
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
    for second in ("_Limit", "_Floor"):
        other = base + second + slash + rest
        if other in medians:
            print(f"{name:30s} {t:10.2f} vs {other:20s} {medians[other]:10.2f}  ratio {t / medians[other]:.2f}")
