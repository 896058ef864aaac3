// Exits with what foo returns; the linker must find foo's definition elsewhere.
int foo();

int main()
{
  return foo();
}
