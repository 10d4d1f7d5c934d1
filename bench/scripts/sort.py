# Sorting 100 000 floats, made by a linear congruential sequence (not timed).
import time


def main():
    values = []
    x = 12345
    for _ in range(100000):
        x = (x * 1103515245 + 12345) % 2147483648
        values.append(x / 2147483648)
    started = time.perf_counter()
    values.sort()
    elapsed = time.perf_counter() - started
    print(f"{values[0]:.9f} {values[50000]:.9f} {values[99999]:.9f}")
    print("microseconds", round(elapsed * 1e6))


main()
