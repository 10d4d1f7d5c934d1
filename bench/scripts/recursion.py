# Recursion: fib(25), 242 785 calls.
import time


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def main():
    started = time.perf_counter()
    print(fib(25))
    print("microseconds", round((time.perf_counter() - started) * 1e6))


main()
