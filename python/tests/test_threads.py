"""Several threads solving at once, each its own arrays: NumPy releases the
GIL around the loop, which keeps nothing between calls, so each thread's
answer is the one it gets alone, bit for bit."""

import threading

import numpy as np

import families
import kvadratna
from conftest import assert_same_bits

THREADS = 8


def test_threads_at_once_get_their_own_answers():
    rng = np.random.default_rng(17)
    names = sorted(families.FAMILIES)
    inputs = [families.FAMILIES[names[i % len(names)]](rng, 200_000 + 1000 * i) for i in range(THREADS)]
    with np.errstate(all="ignore"):
        alone = [kvadratna.solve(*abc) for abc in inputs]
    # Half the threads take the loop's buffered case, reversed.
    layouts = [(lambda v: v) if i % 2 else (lambda v: v[::-1]) for i in range(THREADS)]
    got = [None] * THREADS
    start = threading.Barrier(THREADS)

    def work(i):
        abc = [layouts[i](v) for v in inputs[i]]
        start.wait()
        with np.errstate(all="ignore"):
            results = [kvadratna.solve(*abc) for _ in range(3)]
        got[i] = [[layouts[i](r) for r in rs] for rs in results]

    threads = [threading.Thread(target=work, args=(i,)) for i in range(THREADS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for i in range(THREADS):
        assert got[i] is not None, "thread %d did not finish" % i
        for result in got[i]:
            assert_same_bits(result, alone[i], inputs[i])
