/* A plain word counter for the benchmark's baseline: one thread, 64 KB reads, ASCII
 * letters lower-cased, words split at ASCII white space (bytes up to the space), a
 * fixed-size open-addressing table with FNV-1a hashes, then "word count" lines by
 * descending count. It applies a simpler rule than quorvane (no punctuation removal,
 * no Unicode case) and exists only to show how fast the machine counts words.
 *
 *   countwords < FILE
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define READ_SIZE (64 * 1024)
#define TABLE_SIZE (1 << 17) /* slots; a power of two */
#define FNV_OFFSET 14695981039346656037ull
#define FNV_PRIME 1099511628211ull

typedef struct {
    char *word;
    size_t length;
    uint64_t count;
} Slot;

static Slot table[TABLE_SIZE];
static size_t used;

static void fail(const char *what)
{
    perror(what);
    exit(1);
}

static void add(const char *word, size_t length, uint64_t hash)
{
    size_t i = (size_t)hash & (TABLE_SIZE - 1);
    while (table[i].word) {
        if (table[i].length == length && memcmp(table[i].word, word, length) == 0) {
            table[i].count++;
            return;
        }
        i = (i + 1) & (TABLE_SIZE - 1);
    }
    if (++used > TABLE_SIZE / 2) {
        fputs("too many distinct words\n", stderr);
        exit(1);
    }
    table[i].word = malloc(length);
    if (!table[i].word)
        fail("malloc");
    memcpy(table[i].word, word, length);
    table[i].length = length;
    table[i].count = 1;
}

static int by_count_descending(const void *a, const void *b)
{
    const Slot *x = a, *y = b;
    return x->count < y->count ? 1 : (x->count > y->count ? -1 : 0);
}

int main(void)
{
    /* A word cut by the end of a read moves to the front before the next read. */
    static char buffer[READ_SIZE * 2];
    size_t carried = 0;
    for (;;) {
        ssize_t got = read(STDIN_FILENO, buffer + carried, READ_SIZE);
        if (got < 0)
            fail("read");
        size_t end = carried + (size_t)got;
        size_t start = 0, i = carried;
        uint64_t hash = FNV_OFFSET;
        for (size_t k = 0; k < carried; k++)
            hash = (hash ^ (unsigned char)buffer[k]) * FNV_PRIME;
        for (; i < end; i++) {
            unsigned char c = (unsigned char)buffer[i];
            if (c <= ' ') {
                if (i > start)
                    add(buffer + start, i - start, hash);
                start = i + 1;
                hash = FNV_OFFSET;
                continue;
            }
            if (c >= 'A' && c <= 'Z') {
                c += 'a' - 'A';
                buffer[i] = (char)c;
            }
            hash = (hash ^ c) * FNV_PRIME;
        }
        if (got == 0) {
            if (end > start)
                add(buffer + start, end - start, hash);
            break;
        }
        if (end - start > READ_SIZE) {
            fputs("word longer than a read\n", stderr);
            return 1;
        }
        memmove(buffer, buffer + start, end - start);
        carried = end - start;
    }

    Slot *rows = malloc((used ? used : 1) * sizeof *rows);
    if (!rows)
        fail("malloc");
    size_t n = 0;
    for (size_t i = 0; i < TABLE_SIZE; i++) {
        if (table[i].word)
            rows[n++] = table[i];
    }
    qsort(rows, n, sizeof *rows, by_count_descending);
    for (size_t i = 0; i < n; i++)
        printf("%.*s %llu\n", (int)rows[i].length, rows[i].word, (unsigned long long)rows[i].count);
    return 0;
}
