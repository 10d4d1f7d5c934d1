# A loop over objects: a 10-corner star's contains asked of 100 000 points, made beforehand by a
# linear congruential sequence (not timed). Python has no PolygonF: the star is a class of its
# own that tests a point by counting the edges a ray from it crosses.
import math
import time


class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y


class Polygon:
    def __init__(self):
        self.xs = []
        self.ys = []

    def add(self, x, y):
        self.xs.append(x)
        self.ys.append(y)

    def contains(self, p):
        xs, ys, x, y = self.xs, self.ys, p.x, p.y
        inside = False
        j = len(xs) - 1
        for i in range(len(xs)):
            if (ys[i] > y) != (ys[j] > y) and x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]:
                inside = not inside
            j = i
        return inside


def main():
    star = Polygon()
    for k in range(10):
        r = 100.0 if k % 2 == 0 else 40.0
        star.add(r * math.cos(k * 0.6283185307179586), r * math.sin(k * 0.6283185307179586))
    points = []
    x = 12345
    for _ in range(100000):
        x = (x * 1103515245 + 12345) % 2147483648
        px = (x % 24000) / 100 - 120
        x = (x * 1103515245 + 12345) % 2147483648
        points.append(Point(px, (x % 24000) / 100 - 120))
    started = time.perf_counter()
    inside = 0
    for p in points:
        if star.contains(p):
            inside = inside + 1
    elapsed = time.perf_counter() - started
    print(inside)
    print("microseconds", round(elapsed * 1e6))


main()
