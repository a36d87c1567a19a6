/* The floor for the programs' run times: a C program that does nothing. */
int main(void)
{
    return 0;
}
