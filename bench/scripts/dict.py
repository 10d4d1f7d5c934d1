# Counting words in a dict: 200 000 words of 5 000 kinds, made by a linear congruential sequence
# (not timed).
import time


def main():
    words = []
    x = 12345
    for _ in range(200000):
        x = (x * 1103515245 + 12345) % 2147483648
        words.append("w" + str(x % 5000))
    started = time.perf_counter()
    counts = {}
    for w in words:
        counts[w] = counts.get(w, 0) + 1
    elapsed = time.perf_counter() - started
    print(len(counts), counts["w42"], counts[words[0]])
    print("microseconds", round(elapsed * 1e6))


main()
