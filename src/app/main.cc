#include <cstdio>

int main() {
  std::puts("usage: rolstat [conference]");
  return 0;
}
