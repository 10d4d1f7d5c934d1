# The numeric loop: a million products added to a float.
import time


def main():
    started = time.perf_counter()
    s = 0.0
    for i in range(1000000):
        s = s + i * 0.5
    print(f"{s:.0f}")
    print("microseconds", round((time.perf_counter() - started) * 1e6))


main()
