/* least_work_reader: the least work that gives rolstat's figures and user
 * list from the same two files, for the benchmark to measure rolstat
 * against. No screen, no file layer, no checks beyond what the figures
 * need: large preads into a page-aligned buffer and a plain loop over the
 * blocks and records in it.
 *
 *   least_work_reader MESSAGE_FILE USER_FILE CONFERENCE LIST_FILE
 *
 * Writes the user list into LIST_FILE exactly as rolstat's report holds it
 * (two entries a line, the last line left open), and prints one line:
 *   active LOW HIGH OLDEST NEWEST joined IGNORING
 * with the dates as MM/DD/YY ("-" for none). With no arguments at all it
 * does nothing, which measures its start-up. */

#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum {
  kChunk = 1 << 20, /* bytes asked for by each read */
  kPage = 4096,
  kBlock = 512,
  kListRoom = 1 << 16
};

static void Fail(const char* what) {
  fprintf(stderr, "least_work_reader: %s\n", what);
  exit(1);
}

/* Reads up to `count` bytes at `offset`, as many as the file holds. */
static size_t ReadAt(int fd, uint8_t* buffer, size_t count, off_t offset) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = pread(fd, buffer + got, count - got, offset + (off_t)got);
    if (n < 0) Fail("read failed");
    if (n == 0) break;
    got += (size_t)n;
  }
  return got;
}

static unsigned Word(const uint8_t* at) { return at[0] | (unsigned)at[1] << 8; }

/* Days since 1 January 1900 of a civil date, and back. */
static long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long)doe - 693901; /* 693901: 1900-01-01 from 0000-03-01 */
}

static void DateText(long day, char text[9]) {
  const long z = day + 693901;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = (unsigned)(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long y = (long)yoe + era * 400 + (m <= 2);
  const unsigned parts[3] = {m, d, (unsigned)(y % 100 + 100) % 100};
  for (int i = 0; i < 3; ++i) {
    text[3 * i] = (char)('0' + parts[i] / 10);
    text[3 * i + 1] = (char)('0' + parts[i] % 10);
    text[3 * i + 2] = i < 2 ? '/' : '\0';
  }
}

/* FieldNumberText (n, 4) of a word: right-aligned in 4, "%" and the
 * digits when it has 5. */
static char* PutField4(char* at, unsigned n) {
  if (n > 9999) {
    at[0] = '%';
    for (int i = 5; i > 0; --i, n /= 10) at[i] = (char)('0' + n % 10);
    return at + 6;
  }
  int i = 3;
  do {
    at[i--] = (char)('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (i >= 0) at[i--] = ' ';
  return at + 4;
}

int main(int argc, char** argv) {
  if (argc == 1) return 0;
  if (argc != 5) Fail("usage: least_work_reader MESSAGE_FILE USER_FILE CONFERENCE LIST_FILE");
  const unsigned conference = (unsigned)atoi(argv[3]);
  uint8_t* buffer = aligned_alloc(kPage, kChunk + kPage);
  if (buffer == NULL) Fail("out of memory");

  time_t now = time(NULL);
  struct tm local;
  localtime_r(&now, &local);
  const long today =
      DaysFromCivil(local.tm_year + 1900, (unsigned)local.tm_mon + 1, (unsigned)local.tm_mday);
  const long earliest = 32872, latest = today + 1;

  /* The message file: blocks from 2 on, once block 1 is there. */
  long active = 0, oldest = 0, newest = 0, lowest = 0, highest = 0;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) Fail("cannot open the message file");
  if (ReadAt(fd, buffer, 2 * kBlock, 0) == 2 * kBlock) {
    oldest = 65535, lowest = 65535;
    for (off_t at = 2 * kBlock;; at += kChunk) {
      const size_t got = ReadAt(fd, buffer, kChunk, at);
      const uint8_t* const end = buffer + got / kBlock * kBlock;
      for (const uint8_t* block = buffer; block != end; block += kBlock) {
        if (Word(block) != 0 || (Word(block + 187) & 0x200) != 0) continue;
        ++active;
        const long date = Word(block + 175), number = Word(block + 4);
        if (date < oldest && date > earliest) oldest = date;
        if (date > newest && date < latest) newest = date;
        if (number < lowest) lowest = number;
        if (number > highest) highest = number;
      }
      if (got < kChunk) break;
    }
  }
  close(fd);

  /* The user file: record r at r x size, each examined when its marker is 0. */
  fd = open(argv[2], O_RDONLY);
  const int list = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || list < 0) Fail("cannot open the user file or the list");
  ReadAt(fd, buffer, 16, 0);
  const size_t size = Word(buffer + 12);
  if (size == 0 || size > 32767) Fail("unusable record size");
  const size_t join_byte = 678 + conference / 8, last_read_at = 872 + 4 * (size_t)conference;
  const unsigned join_bit = 1u << (conference % 8);
  if (size <= last_read_at + 1) Fail("records too short for the fields");
  const size_t chunk = kChunk / size * size + (size > kChunk ? size : 0);
  uint8_t* records = chunk <= kChunk ? buffer : aligned_alloc(kPage, chunk);
  if (records == NULL) Fail("out of memory");
  char text[kListRoom];
  size_t used = 0;
  long joined = 0, ignoring = 0;
  for (off_t at = (off_t)size;; at += (off_t)chunk) {
    const size_t got = ReadAt(fd, records, chunk, at);
    const uint8_t* const end = records + got / size * size;
    for (const uint8_t* record = records; record != end; record += size) {
      if (record[0] | record[1] | record[2] | record[3]) continue;
      if ((record[join_byte] & join_bit) == 0) continue;
      if (used > kListRoom - 64) {
        if (write(list, text, used) != (ssize_t)used) Fail("cannot write the list");
        used = 0;
      }
      char* entry = text + used;
      const unsigned length = record[4];
      if (length <= 25) {
        memset(entry, ' ', 25);
        memcpy(entry, record + 5, length);
        entry += 25;
      }
      memset(entry, ' ', 3);
      const unsigned last_read = Word(record + last_read_at);
      entry = PutField4(entry + 3, last_read);
      if (++joined % 2 == 0) {
        memcpy(entry, "\r\n", 2);
        entry += 2;
      } else {
        memset(entry, ' ', 8);
        entry += 8;
      }
      used = (size_t)(entry - text);
      if ((long)last_read < lowest) ++ignoring;
    }
    if (got < chunk) break;
  }
  if (used > 0 && write(list, text, used) != (ssize_t)used) Fail("cannot write the list");
  close(list);
  close(fd);

  char old_text[9] = "-", new_text[9] = "-";
  if (oldest != 65535 && oldest != 0) DateText(oldest, old_text);
  if (newest != 0) DateText(newest, new_text);
  printf("active %ld %ld %ld %s %s joined %ld %ld\n", active, lowest, highest, old_text, new_text,
         joined, ignoring);
  return 0;
}
