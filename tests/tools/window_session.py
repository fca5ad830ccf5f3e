#!/usr/bin/env python3
"""Records a window session under a private Xvfb display: the app in a real window plays a shoe through its
keys (hands, an undo, a resize), a screenshot of the window after each step, and the same hands drawn headless
beside each for comparison; prints how many pixels of each pair differ. Usage:
window_session.py APP OUT_DIR [--software]  (needs Xvfb, xdotool and xwd)."""
import os, struct, subprocess, sys, tempfile, time, zlib

app, out = sys.argv[1], sys.argv[2]
software = '--software' in sys.argv
os.makedirs(out, exist_ok=True)
for n in range(150, 200):
    if not os.path.exists(f'/tmp/.X{n}-lock'):
        break
display = f':{n}'
xvfb = subprocess.Popen(['Xvfb', display, '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(1)
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy')
if software:
    env['SDL_RENDER_DRIVER'] = 'software'
data = tempfile.mkdtemp(prefix='scoreboard-session-')


def xdo(*args):
    return subprocess.run(['xdotool', *args], env=env, capture_output=True, text=True).stdout.strip()


def xwd_rgb(data):
    """Width, height and RGB rows of a 32-bit ZPixmap XWD dump."""
    f = struct.unpack('>25I', data[:100])
    header, width, height, order, bpp, line, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
    if bpp != 32:
        raise SystemExit(f'xwd: {bpp} bits a pixel')
    start = header + ncolors * 12
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + width * 4]
        px = bytearray(width * 3)
        # LSB first: B G R X.
        b, g, r = (0, 1, 2) if order == 0 else (3, 2, 1)
        px[0::3], px[1::3], px[2::3] = row[r::4], row[g::4], row[b::4]
        rows.append(bytes(px))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\0' + r for r in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def read_png(path):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG, not interlaced."""
    data = open(path, 'rb').read()
    at, idat = 8, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    n = 4 if colour == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), width * n, [], bytearray(width * n)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = prev[i], prev[i - n] if i >= n else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if n == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


shots = {}


def shot(name):
    window = xdo('search', '--name', 'coreboard').split('\n')[0]
    dump = subprocess.run(['xwd', '-silent', '-id', window], env=env, check=True, capture_output=True).stdout
    shots[name] = xwd_rgb(dump)
    write_png(os.path.join(out, name + '.png'), *shots[name])


def headless(name, hands):
    w, h, _ = shots[name]  # at the window's size
    size = f'{w}x{h}'
    subprocess.run([app, '--headless', '--size', size, '--hands', hands, '--data-dir', tempfile.mkdtemp(),
                    '--screenshot', os.path.join(out, name + '-headless.png')], env=env, capture_output=True)


proc = subprocess.Popen([app, '--data-dir', data, '--size', '960x640'], env=env,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(3)
    played = []
    steps = [('B', 'B'), ('P', 'P'), ('P', 'P'), ('T', 'T'), ('B', 'B')] * 6
    for i, (key, hand) in enumerate(steps):
        xdo('search', '--name', 'coreboard', 'windowfocus', '--sync')
        xdo('key', key)
        played.append(hand)
        time.sleep(0.1 if i % 10 else 1.5)
        if i % 10 == 9:
            time.sleep(1.5)
            shot(f'hands-{len(played):02d}')
            headless(f'hands-{len(played):02d}', ' '.join(played))
    xdo('key', 'u')
    played.pop()
    time.sleep(1.5)
    shot('undo')
    headless('undo', ' '.join(played))
    window = xdo('search', '--name', 'coreboard').split('\n')[0]
    xdo('windowsize', window, '1100', '700')
    time.sleep(2.5)
    shot('resized')
    headless('resized', ' '.join(played))
    xdo('key', 'b')
    played.append('B')
    time.sleep(1.5)
    shot('resized-hand')
    headless('resized-hand', ' '.join(played))
finally:
    proc.terminate()
    proc.wait()
    xvfb.terminate()
    xvfb.wait()
for name, (w, h, rows) in shots.items():
    path = os.path.join(out, name + '-headless.png')
    if not os.path.exists(path):
        print(name, 'no headless frame'); continue
    hw, hh, other = read_png(path)
    if (hw, hh) != (w, h):
        print(name, f'window {w}x{h}, headless {hw}x{hh}'); continue
    differ = sum(1 for y in range(h) for x in range(w) if rows[y][3 * x:3 * x + 3] != other[y][3 * x:3 * x + 3])
    worst = max(abs(a - b) for y in range(h) for a, b in zip(rows[y], other[y]))
    print(name, f'{w}x{h}', 'pixels differing from the headless frame:', differ, 'largest channel gap:', worst)
