"""kvadratna over Dask: kvadratna.dask.solve, lazily and block by block, on
Dask's own threads and on a cluster of two worker processes; and the ufunc
protocol, where the installed Dask takes a ufunc of three outputs."""

import numpy as np
import pytest

import blocks
import families
import kvadratna
from conftest import assert_same_bits, need

dask = need("dask")
da = need("dask.array")
kvadratna_dask = need("kvadratna.dask")

RNG = np.random.default_rng(29)
ABC = tuple(np.concatenate(v) for v in zip(families.ordinary(RNG, 5000), families.whole_range(RNG, 5000)))


def local(*abc):
    with np.errstate(all="ignore"):
        return kvadratna.solve(*(np.asarray(v) for v in abc))


# Dask's threads keep NumPy's own setting, which warns of the overflow that
# the whole range's infinite roots justify.
@pytest.mark.filterwarnings("ignore:overflow encountered in solve:RuntimeWarning")
def test_lazy_and_blockwise_on_dasks_threads():
    a, b, c = (da.from_array(v, chunks=chunks) for v, chunks in zip(ABC, (1000, 3000, 777)))
    got = kvadratna_dask.solve(a, b, c)
    assert all(isinstance(g, da.Array) for g in got)
    assert [g.dtype for g in got] == [np.intc, np.float64, np.float64]
    with np.errstate(all="ignore"):
        computed = da.compute(*got, scheduler="threads")
    assert_same_bits(computed, local(*ABC), ABC)


@pytest.mark.filterwarnings("ignore:overflow encountered in solve:RuntimeWarning")
def test_broadcasts_with_arrays_and_scalars():
    a = da.from_array(ABC[0][:600].reshape(20, 30), chunks=(7, 11))
    b, c = ABC[1][:30], 2.5
    got = kvadratna_dask.solve(a, b, c)
    assert got[0].shape == (20, 30)
    with np.errstate(all="ignore"):
        computed = da.compute(*got, scheduler="threads")
    assert_same_bits(computed, local(*np.broadcast_arrays(a.compute(), b, c)), np.broadcast_arrays(a.compute(), b, c))


@pytest.mark.filterwarnings("ignore:overflow encountered in solve:RuntimeWarning")
def test_the_ufunc_protocol():
    a, b, c = (da.from_array(v, chunks=2500) for v in ABC)
    try:
        got = kvadratna.solve(a, b, c)
    except TypeError as e:
        # Dask 2022.12, for one: NumPy's error when every operand answers
        # NotImplemented, as Dask does for a ufunc of three outputs it does
        # not know. kvadratna.dask.solve is the way there.
        assert "NotImplemented" in str(e)
        pytest.skip("Dask %s does not take a ufunc of three outputs: %s" % (dask.__version__, e))
    with np.errstate(all="ignore"):
        computed = da.compute(*got, scheduler="threads")
    assert_same_bits(computed, local(*ABC), ABC)


EQUATIONS, CHUNK = 10**7, 10**6


def test_a_cluster_of_two_processes_gives_the_local_bits():
    distributed = need("distributed")
    n = EQUATIONS // CHUNK
    # Each worker makes the blocks it solves, and sends back a digest of
    # each answer: no array crosses between the processes.
    abc = [da.map_blocks(blocks.coefficients, which=k, chunks=((CHUNK,) * n,), dtype=np.float64,
                         meta=np.array((), np.float64)) for k in range(3)]
    answer = kvadratna_dask.solve(*abc)
    digests = da.map_blocks(blocks.digest, *answer, chunks=((1,) * n,), dtype=object)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        got = client.compute(digests, sync=True)
        for i in range(n):
            block = slice(i * CHUNK, (i + 1) * CHUNK)
            info = {None: {"array-location": [(block.start, block.stop)], "chunk-shape": (CHUNK,)}}
            mine = [blocks.coefficients(info, k) for k in range(3)]
            here = local(*mine)
            if got[i] != blocks.digest(*here)[0]:
                # The block itself, to name the first equation that differs.
                assert_same_bits(client.compute([x[block] for x in answer], sync=True), here, mine)
                pytest.fail("block %d differs, but not in its bits" % i)
