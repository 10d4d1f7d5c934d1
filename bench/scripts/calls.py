# Method calls on a class: 300 000 calls of a method that updates two attributes.
import time


class Accumulator:
    def __init__(self):
        self.total = 0.0
        self.count = 0

    def add(self, x):
        self.total = self.total + x
        self.count = self.count + 1


def main():
    started = time.perf_counter()
    acc = Accumulator()
    for i in range(1, 300001):
        acc.add(i)
    print(acc.count, f"{acc.total:.0f}")
    print("microseconds", round((time.perf_counter() - started) * 1e6))


main()
