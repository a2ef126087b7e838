#!/usr/bin/env python3
"""The load that Velmora's savers put on the feed service: requests and bytes
per second at the feed host per million installs for each "UpdateRate", the
way the saver downloaded before (whole body, a retry every minute while a
download fails) against the way it does now (gzip, conditional requests,
back-off with jitter), and an outage of one hour simulated minute by minute.

Usage: tools/feed_load.py [--installs N] [--starts-per-day S] [--unchanged P]
                          [--whole B] [--gzip B] [--not-modified B]
The byte figures default to what build/bench/feed_wire_bench measures for a
week of M2.5+ events; docs/feed-load.md explains the model and its numbers.
"""
import argparse
import math
import random

CHECK = 60  # seconds between schedule checks
FIRST_WAIT = 60
LONGEST_WAIT = 1800  # the back-off's cap, whatever the period
JITTER = 0.2
RATES = [  # "UpdateRate" label, its period in seconds (None: no schedule)
    ("Daily", 43200),
    ("Every hour", 3600),
    ("Every 15 minutes", 900),
    ("On screensaver startup", None),
]


def downloads_per_day(period, starts_per_day):
    if period is None:
        return starts_per_day
    # Due once the period has passed, noticed at the next check.
    return 86400 / (period + CHECK / 2)


def steady_table(args):
    rows = []
    new_bytes = (1 - args.unchanged) * args.gzip + args.unchanged * args.not_modified
    for label, period in RATES:
        per_second = args.installs * downloads_per_day(period, args.starts_per_day) / 86400
        rows.append((label, per_second, per_second * args.whole, per_second * new_bytes))
    return rows


def simulate(period, backoff, outage_start, outage_end, horizon, savers, rng):
    """Requests per minute of `savers` savers, from -period to horizon
    seconds; the feed host fails every request in [outage_start, outage_end)."""
    minutes = {}
    for _ in range(savers):
        phase = rng.uniform(0, CHECK)
        last = rng.uniform(-period, 0) - period  # a steady spread of last downloads
        failures = 0
        next_try = -math.inf
        while True:
            # The first check at which a download is due and the back-off allows it.
            earliest = max(last + period, next_try)
            t = phase + CHECK * math.ceil((earliest - phase) / CHECK)
            if t >= horizon:
                break
            minute = math.floor(t / 60)
            minutes[minute] = minutes.get(minute, 0) + 1
            if outage_start <= t < outage_end:
                if backoff:
                    failures += 1
                    wait = FIRST_WAIT * 2 ** (failures - 1) * (1 - JITTER + 2 * JITTER * rng.random())
                    next_try = t + min(wait, LONGEST_WAIT)
                else:
                    next_try = t + CHECK  # the next check tries again
            else:
                last, failures, next_try = t, 0, -math.inf
    return minutes


def long_outage(args):
    """Requests per second while the host stays down: every saver at the
    back-off's cap (the jitter averages out), against a retry every check."""
    return args.installs / LONGEST_WAIT, args.installs / CHECK


def outage_table(args):
    rng = random.Random(20261218)
    scale = args.installs / args.sample
    rows = []
    for label, period in RATES:
        if period is None:
            continue
        result = [label]
        for backoff in (False, True):
            minutes = simulate(period, backoff, 0, 3600, 3600 + 2 * period, args.sample, rng)
            steady = max(v for m, v in minutes.items() if m < 0) * scale
            during = max((v for m, v in minutes.items() if 0 <= m < 60), default=0) * scale
            after = max((v for m, v in minutes.items() if m >= 60), default=0) * scale
            result += [steady, during, after]
        rows.append(result)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--installs", type=float, default=1e6)
    parser.add_argument("--starts-per-day", type=float, default=10, help="saver starts a day (On screensaver startup)")
    parser.add_argument("--unchanged", type=float, default=0.0, help="share of refreshes answered 304")
    parser.add_argument("--whole", type=float, default=211520, help="bytes on the wire, body sent whole")
    parser.add_argument("--gzip", type=float, default=30358, help="bytes on the wire, body compressed")
    parser.add_argument("--not-modified", type=float, default=390, help="bytes on the wire, a 304")
    parser.add_argument("--sample", type=int, default=20000, help="savers simulated for the outage")
    args = parser.parse_args()

    print(f"Per {args.installs:,.0f} installs, every saver running all day; "
          f"{args.unchanged:.0%} of refreshes answered 304.\n")
    print("| UpdateRate | requests/s | before: MB/s | now: MB/s |")
    print("|---|---:|---:|---:|")
    for label, per_second, before, now in steady_table(args):
        print(f"| {label} | {per_second:,.1f} | {before / 1e6:,.1f} | {now / 1e6:,.2f} |")

    capped, every_check = long_outage(args)
    print(f"\nA long outage: {capped:,.0f} requests/s at the back-off's cap of "
          f"{LONGEST_WAIT // 60} minutes, against {every_check:,.0f} with a retry every minute.")

    print(f"\nOne hour down, then back: the busiest minute, requests per minute "
          f"({args.sample:,} savers simulated, scaled).\n")
    print("| UpdateRate | before: steady | before: down | before: back | now: steady | now: down | now: back |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for label, *peaks in outage_table(args):
        print(f"| {label} | " + " | ".join(f"{p:,.0f}" for p in peaks) + " |")


if __name__ == "__main__":
    main()
