# Building and splitting text: 200 000 words made, joined by blanks, split again, measured.
import time


def main():
    started = time.perf_counter()
    pieces = []
    for i in range(200000):
        pieces.append("w" + str(i % 1000))
    text = " ".join(pieces)
    words = text.split(" ")
    letters = 0
    for w in words:
        letters = letters + len(w)
    print(len(words), len(text), letters)
    print("microseconds", round((time.perf_counter() - started) * 1e6))


main()
