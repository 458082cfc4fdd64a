#!/usr/bin/env python3
"""Times the engine playing itself through the console driver.

    selfplay.py [--driver PATH] [--moves N] [FOLDER]

Starts `chessdriver --timestamps`, sends "new", then "go" for each half-move
(N full moves, 40 by default) under the engine's default clock, and measures
the time from each "go" to its "MOV". Shortly after each "go" it sends a
"ping"; when the pong comes before the move, the ping was answered during the
search, and its delay (the driver's timestamp: ms since that command) counts.

Prints one line per half-move and a summary: mean and longest time to the
move, moves over their hard deadline (12 targets + 50 ms), and the longest
ping delay during a search. Exit status 1 when a limit is broken.
"""
import argparse
import os
import queue
import subprocess
import sys
import threading
import time

DEFAULT_CLOCK_MS = 30000


def allotted_ms(half_moves_played, clock=DEFAULT_CLOCK_MS):
    """The engine's time for its next move under the clock it starts with."""
    m = half_moves_played // 2
    d = 61 - m
    if d < 36 or clock < 15000:
        d = 36
    return min(clock // 3, clock // d)


def hard_deadline_ms(move_ms, clock=DEFAULT_CLOCK_MS):
    target = int(move_ms * 0.68 + 0.5)
    return int(clock * 0.8 + 0.5) if clock < 12 * target else 12 * target


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", default=None, help="path of chessdriver")
    parser.add_argument("--moves", type=int, default=40, help="full moves to play")
    parser.add_argument("--ping-after", type=float, default=0.1,
                        help="seconds after go to send the ping")
    parser.add_argument("folder", nargs="?", default=None)
    args = parser.parse_args()

    driver = args.driver
    if driver is None:
        for candidate in (os.path.join(here, "..", "..", "..", "build", "tools", "chessdriver"),
                          "chessdriver"):
            if os.path.exists(candidate):
                driver = candidate
                break
        else:
            sys.exit("chessdriver not found: give --driver")
    command = [driver, "--timestamps"] + ([args.folder] if args.folder else [])
    proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    lines = queue.Queue()

    def reader():
        for line in proc.stdout:
            lines.put(line.rstrip("\n"))
        lines.put(None)

    threading.Thread(target=reader, daemon=True).start()

    def send(text):
        proc.stdin.write(text + "\n")
        proc.stdin.flush()

    def next_reply(timeout=30.0):
        line = lines.get(timeout=timeout)
        if line is None:
            sys.exit("the driver ended early (exit status %s)" % proc.wait())
        stamp, _, reply = line.partition(" ")
        return int(stamp), reply

    send("new")
    while not next_reply()[1].startswith("UPD"):
        pass

    times, over, pings, searched = [], [], [], []
    ended = None
    for half in range(2 * args.moves):
        allotted = allotted_ms(half)
        deadline = hard_deadline_ms(allotted)
        start = time.monotonic()
        send("go")
        ping_sent = False
        pong_seen = False
        pong_delay = None
        moved = None
        board_seen = False
        resigned = False
        while not ((board_seen or resigned) and pong_seen):
            try:
                stamp, reply = next_reply(timeout=args.ping_after if not ping_sent else 30.0)
            except queue.Empty:
                send("ping %d" % half)
                ping_sent = True
                continue
            if reply.startswith("pong"):
                pong_seen = True
                if moved is None:
                    pong_delay = stamp
            elif reply.startswith("MOV"):
                moved = (time.monotonic() - start) * 1000.0
                if not ping_sent:
                    send("ping %d" % half)  # keeps the replies in step
                    ping_sent = True
            elif reply.startswith("UPD") and moved is not None:
                board_seen = True
            elif reply.startswith("END") or reply.startswith("RES"):
                ended = reply
                resigned = reply.startswith("RES")
                if resigned and not ping_sent:
                    send("ping %d" % half)
                    ping_sent = True
        if resigned:
            print("game over:", ended)
            break
        times.append(moved)
        if pong_delay is not None:
            pings.append(pong_delay)
            searched.append(moved)
        late = moved > deadline + 50
        if late:
            over.append(half)
        print("%3d  go->MOV %7.1f ms  allotted %4d  hard deadline %5d%s%s" % (
            half + 1, moved, allotted, deadline,
            "  ping %d ms" % pong_delay if pong_delay is not None else "",
            "  LATE" if late else ""))
        if ended:
            print("game over:", ended)
            break

    send("quit")
    proc.stdin.close()
    proc.wait(timeout=30)
    if not times:
        print("no move played")
        return 1
    print("half-moves %d  mean go->MOV %.1f ms  longest %.1f ms" % (
        len(times), sum(times) / len(times), max(times)))
    if searched:
        print("searched moves (pong before MOV) %d  mean %.1f ms  longest %.1f ms" % (
            len(searched), sum(searched) / len(searched), max(searched)))
    print("over the hard deadline + 50 ms: %d" % len(over))
    if pings:
        print("pings during a search %d  longest answer %d ms  mean %.1f ms" % (
            len(pings), max(pings), sum(pings) / len(pings)))
    return 1 if over or (pings and max(pings) > 50) else 0


if __name__ == "__main__":
    sys.exit(main())
