"""What the cluster test's workers run beside the ufunc: the blocks of
equations, each made where it is solved, and a digest of each block's
answer, so that the bits, not the arrays, cross back to be compared."""

import hashlib

import numpy as np

import families


def coefficients(block_info=None, which=0):
    """Coefficient `which` (0, 1, 2 for a, b, c) of a block of a dask
    array, for dask.array.map_blocks: ordinary equations and whole-range
    ones, half each, the same for the same block wherever it is made."""
    start = block_info[None]["array-location"][0][0]
    n = block_info[None]["chunk-shape"][0]
    rng = np.random.default_rng([start, which])
    return np.concatenate([families.uniform(rng, n // 2), families.random_fields(rng, n - n // 2, 0, 2046)])


def digest(count, x1, x2):
    """SHA-256 of the block's answer, every bit of it, as a 1-element array."""
    h = hashlib.sha256()
    for v in (count, x1, x2):
        h.update(np.ascontiguousarray(v).tobytes())
    return np.array([h.hexdigest()], dtype=object)
