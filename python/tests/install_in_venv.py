"""Makes VENV, a venv with the system's packages, and installs the package
into it by the README's command, offline; setuptools' build folder and its
egg-info go to BUILD, not into the checkout.

    install_in_venv.py VENV BUILD

CC, CXX and CFLAGS, where set, choose the compiler and add flags, as for
any setuptools build.
"""

import os
import shutil
import subprocess
import sys

PACKAGE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main(venv, build):
    venv, build = os.path.abspath(venv), os.path.abspath(build)
    shutil.rmtree(build, ignore_errors=True)  # every build from nothing, as on a new machine
    os.makedirs(build)
    subprocess.run([sys.executable, "-m", "venv", "--clear", "--system-site-packages", venv], check=True)
    config = os.path.join(build, "setuptools.cfg")
    with open(config, "w", encoding="utf-8") as f:
        f.write("[build]\nbuild_base = %s\n[egg_info]\negg_base = %s\n"
                % (os.path.join(build, "setuptools"), build))
    python = os.path.join(venv, "Scripts" if os.name == "nt" else "bin", "python")
    env = dict(os.environ, DIST_EXTRA_CONFIG=config)
    subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", PACKAGE],
                   env=env, check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
