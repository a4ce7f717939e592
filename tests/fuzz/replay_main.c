/* Runs a fuzz target once on every file named, or on every file of every
   folder named: the seeds and the kept findings, as a plain test without
   libFuzzer. */
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static int run_file(const char *path)
{
   FILE *f = fopen(path, "rb");
   unsigned char *data;
   long size;
   if (!f || fseek(f, 0, SEEK_END) != 0 || (size = ftell(f)) < 0)
   {
      perror(path);
      return 1;
   }
   rewind(f);
   data = (unsigned char *)malloc((size_t)size + 1);
   if (!data || fread(data, 1, (size_t)size, f) != (size_t)size)
   {
      perror(path);
      return 1;
   }
   fclose(f);
   LLVMFuzzerTestOneInput(data, (size_t)size);
   free(data);
   return 0;
}

int main(int argc, char **argv)
{
   int i, failed = 0, files = 0;
   for (i = 1; i < argc; i++)
   {
      struct stat st;
      if (stat(argv[i], &st) == 0 && S_ISDIR(st.st_mode))
      {
         DIR *dir = opendir(argv[i]);
         struct dirent *e;
         while (dir && (e = readdir(dir)) != 0)
         {
            char path[4096];
            if (e->d_name[0] == '.') continue;
            snprintf(path, sizeof path, "%s/%s", argv[i], e->d_name);
            failed |= run_file(path);
            files++;
         }
         if (dir) closedir(dir);
      }
      else
      {
         failed |= run_file(argv[i]);
         files++;
      }
   }
   printf("%d inputs run\n", files);
   return failed;
}
