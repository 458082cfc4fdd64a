#!/usr/bin/env python3
"""Runs a command in an X server of its own (Xvfb, no window manager) and
ends with the command's status.  usage: UnderXvfb.py COMMAND [ARG ...]"""
import os, shutil, subprocess, sys

def main():
    if shutil.which('Xvfb') is None:
        print('Xvfb is not installed (scripts/install-deps installs it)')
        return 2
    rfd, wfd = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(wfd), '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(wfd,))
    os.close(wfd)
    number = b''
    while not number.endswith(b'\n'):
        ch = os.read(rfd, 1)
        if not ch:
            break
        number += ch
    os.close(rfd)
    if not number.strip():
        print('Xvfb did not start')
        server.kill()
        return 2
    env = dict(os.environ, DISPLAY=':' + number.decode().strip(), QT_QPA_PLATFORM='xcb')
    env.pop('WAYLAND_DISPLAY', None)
    try:
        return subprocess.run(sys.argv[1:], env=env).returncode
    finally:
        server.terminate()
        try:
            server.wait(5)
        except subprocess.TimeoutExpired:
            server.kill()

sys.exit(main())
