#!/usr/bin/env python3
"""Kills the app at random moments of play and saving, again and again, and counts what the store lost.

Each worker keeps one data folder that starts with a full history (1000 saved shoes). A run starts the
built app headless with a --play script of a few hands, sometimes a New (Open, New, OK) and a few hands
more, and SIGKILLs it at a random moment. After each run the store is opened from outside and compared
with what the runs before it left there:

  stores that do not open   the file does not open, or fails SQLite's integrity check
  duplicated shoes          a saved shoe twice, or the live shoe also saved
  lost shoes                a saved shoe gone (other than the oldest, pushed out by a new one)
  lost hands                a hand of the shoe in play (as the last look found it) gone
  skipped numbers           a new shoe whose title or HistoryNumber is not the next number

Every count must be zero; the script exits 1 otherwise. It is not part of ctest (it runs for minutes);
--kills 20 makes a short smoke of it.

    tests/tools/kill_campaign.py --binary build/src/scoreboard --kills 1000 --jobs 6
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ENV = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
NEW_SHOE = ['settle', 'tap 1.Open', 'settle', 'tap 1.New Button', 'settle', 'tap ButtonPairOK', 'settle']
KINDS = ['B', 'P', 'T', 'Bb', 'Pp', 'Bn', 'Pw', 'Tbp', 'Bnw', 'Pbn']
FULL = 1000


def hand_entry(token):
    mods = token[1:]
    return {'Win': 'w' in mods, 'PlayerPair': 'p' in mods, 'BankerPair': 'b' in mods,
            'Natural': 'n' in mods, 'MarkType': {'P': 0, 'B': 1, 'T': 2}[token[0]]}


def full_history(rng):
    shoes = []
    for i in range(FULL):
        hands = [hand_entry(rng.choice(KINDS)) for _ in range(rng.randint(20, 99))]
        shoes.append({'Title': f'Shoe {i + 1:,}', 'Memo': 'Memo', 'CreationTime': '01/02/2026 10:00:00',
                      'Results': hands})
    return json.dumps(shoes, separators=(',', ':'), ensure_ascii=False)


def make_store(folder, history):
    con = sqlite3.connect(os.path.join(folder, 'scoreboard.db'))
    con.execute('CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)')
    con.execute("INSERT INTO kv VALUES('VaroHistory', ?)", (history,))
    con.execute("INSERT INTO kv VALUES('HistoryNumber', ?)", (FULL,))
    con.execute("INSERT INTO kv VALUES('WriteReview', 1)")  # the review question asked once already
    con.commit()
    con.close()


def look(folder):
    """(saved shoes, live hands or None, HistoryNumber), or a string saying why the store does not open."""
    path = os.path.join(folder, 'scoreboard.db')
    try:
        con = sqlite3.connect(f'file:{path}?mode=ro', uri=True, timeout=10)
        try:
            if con.execute('PRAGMA quick_check').fetchone()[0] != 'ok':
                return 'integrity check failed'
            kv = dict(con.execute('SELECT key, value FROM kv'))
        finally:
            con.close()
    except sqlite3.Error as e:
        return f'does not open: {e}'
    saved = json.loads(kv['VaroHistory']) if 'VaroHistory' in kv else []
    live = json.loads(kv['LiveHistory'])['Results'] if 'LiveHistory' in kv else None
    return saved, live, kv.get('HistoryNumber')


class Counts:
    def __init__(self):
        self.lock = threading.Lock()
        self.figures = dict(runs=0, kills=0, kills_while_saving=0, saves=0, not_open=0, duplicated=0, lost_shoes=0,
                            lost_hands=0, skipped_numbers=0)
        self.notes = []

    def add(self, **figures):
        with self.lock:
            for key, value in figures.items():
                self.figures[key] += value

    def note(self, text):
        with self.lock:
            if len(self.notes) < 20:
                self.notes.append(text)


def shoe_key(shoe):
    return json.dumps(shoe['Results']) + shoe['CreationTime'] + shoe['Title']


def compare(before, after, counts, where):
    """Counts what `after` lost or doubled against `before` (both results of look())."""
    saved0, live0, number0 = before
    saved, live, number = after
    keys = [shoe_key(s) for s in saved]
    if len(set(keys)) != len(keys):
        counts.add(duplicated=len(keys) - len(set(keys)))
        counts.note(f'{where}: a saved shoe twice')
    old = set(shoe_key(s) for s in saved0)
    added = 0
    while added < len(saved) and keys[len(saved) - 1 - added] not in old:
        added += 1
    if added > 1:  # a run saves one shoe at most
        counts.add(duplicated=added - 1)
        counts.note(f'{where}: {added} shoes saved by one run')
    kept = keys[:len(saved) - added]
    if kept != [shoe_key(s) for s in saved0[max(0, len(saved0) + added - FULL):]]:
        counts.add(lost_shoes=1)
        counts.note(f'{where}: saved shoes changed ({len(saved0)} before, {len(saved)} now)')
    in_play = live0 or []
    if added:
        new = saved[-1]
        counts.add(saves=1)
        if new['Results'][:len(in_play)] != in_play:
            counts.add(lost_hands=max(1, len(in_play) - len(new['Results'])))
            counts.note(f'{where}: the saved shoe does not begin with the shoe in play')
        if live is not None and live[:len(new['Results'])] == new['Results']:
            counts.add(duplicated=1)
            counts.note(f'{where}: the new saved shoe is still the live shoe')
        want = (number0 or 0) + added
        if number != want or new['Title'] != f'Shoe {want:,}':
            counts.add(skipped_numbers=1)
            counts.note(f'{where}: new shoe "{new["Title"]}", HistoryNumber {number}, want {want}')
    else:
        if number != number0:
            counts.add(skipped_numbers=1)
            counts.note(f'{where}: HistoryNumber {number0} -> {number} with no new shoe')
        if (live or [])[:len(in_play)] != in_play:
            counts.add(lost_hands=max(1, len(in_play) - len(live or [])))
            counts.note(f'{where}: live shoe of {len(in_play)} hands is now {len(live or [])}')


def script(rng, live):
    """A run's --play steps for the live shoe `live` (its hands as stored), and whether it saves."""
    steps = ['settle']
    first = [rng.choice(KINDS) for _ in range(rng.randint(1, 6))]
    steps += [s for h in first for s in (h, f'wait {rng.randint(0, 3)}')]
    saving = len(live) + len(first) > 80 or rng.random() < 0.6
    if saving:
        after = [rng.choice(KINDS) for _ in range(rng.randint(0, 4))]
        if after:
            # The next shoe opens with another result than the one saved, so
            # that a live shoe beginning like the saved one is that shoe.
            opening = live[0]['MarkType'] if live else hand_entry(first[0])['MarkType']
            other = [k for k in KINDS if hand_entry(k)['MarkType'] != opening]
            after[0] = rng.choice(other)
        steps += NEW_SHOE + after
    return '; '.join(steps + ['settle']), saving


def worker(index, args, kills_wanted, counts, deadline):
    rng = random.Random(args.seed * 1000 + index)
    with tempfile.TemporaryDirectory(prefix='kill-campaign-') as folder:
        make_store(folder, full_history(rng))
        state = look(folder)
        # How long a whole run takes here, to place kills over all of it.
        t0 = time.monotonic()
        subprocess.run([args.binary, '--headless', '--data-dir', folder, '--lang', 'en', '--play',
                        script(rng, [])[0], '--frames', '2'], env=ENV, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
        span = time.monotonic() - t0
        state = look(folder)
        kills = 0
        runs = 0
        while kills < kills_wanted and time.monotonic() < deadline:
            play, saving = script(rng, state[1] or [])
            p = subprocess.Popen([args.binary, '--headless', '--data-dir', folder, '--lang', 'en', '--play', play,
                                  '--frames', '2'], env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            runs += 1
            t0 = time.monotonic()
            if runs % 10 == 0:
                # Every tenth run goes to its end: how long a run takes under the machine's load now.
                p.wait()
                span = time.monotonic() - t0
            else:
                # Half the kills of runs with a New fall late, where the new shoe is saved.
                late = saving and rng.random() < 0.5
                try:
                    p.wait(timeout=rng.uniform(0.6 * span, 1.1 * span) if late else rng.uniform(0.02, span))
                except subprocess.TimeoutExpired:
                    p.send_signal(signal.SIGKILL)
                    kills += 1
                    counts.add(kills=1, kills_while_saving=1 if saving else 0)
            p.wait()
            counts.add(runs=1)
            after = look(folder)
            if isinstance(after, str):
                counts.add(not_open=1)
                counts.note(f'worker {index}: {after}')
                return
            compare(state, after, counts, f'worker {index} kill {kills}')
            state = after


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--binary', default=os.path.join(HERE, '..', '..', 'build', 'src', 'scoreboard'))
    parser.add_argument('--kills', type=int, default=1000)
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--minutes', type=float, default=60)
    args = parser.parse_args()
    counts = Counts()
    deadline = time.monotonic() + args.minutes * 60
    per_worker = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    with ThreadPoolExecutor(args.jobs) as pool:
        for future in [pool.submit(worker, i, args, n, counts, deadline) for i, n in enumerate(per_worker)]:
            future.result()
    f = counts.figures
    print(f"{f['kills']} SIGKILLs in {f['runs']} runs ({f['kills_while_saving']} in runs with a New, "
          f"{f['saves']} shoes saved), full history of {FULL}: stores that do not open {f['not_open']}, "
          f"duplicated shoes {f['duplicated']}, lost shoes {f['lost_shoes']}, lost hands {f['lost_hands']}, "
          f"skipped numbers {f['skipped_numbers']}")
    for note in counts.notes:
        print('  ' + note)
    bad = f['not_open'] + f['duplicated'] + f['lost_shoes'] + f['lost_hands'] + f['skipped_numbers']
    sys.exit(1 if bad or f['kills'] < args.kills else 0)


if __name__ == '__main__':
    main()
