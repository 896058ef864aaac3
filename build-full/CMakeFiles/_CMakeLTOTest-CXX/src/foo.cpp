// Gives its caller a constant nonzero result, 66 in decimal.
int foo()
{
  return 0x42;
}
