/* Gathers the writable globals of libawkcore.a into two output sections, so
   that the fuzz sandbox can put them back between runs. Read-only data after
   relocation (.data.rel.ro) stays where it is. */
SECTIONS
{
  .awk_state_data : ALIGN(64)
  {
    __awk_state_data_start = .;
    *libawkcore.a:*(.data .data.rel .data.rel.local)
    __awk_state_data_end = .;
  }
}
INSERT AFTER .data;
SECTIONS
{
  .awk_state_bss (NOLOAD) : ALIGN(64)
  {
    __awk_state_bss_start = .;
    *libawkcore.a:*(.bss)
    __awk_state_bss_end = .;
  }
}
INSERT AFTER .bss;
